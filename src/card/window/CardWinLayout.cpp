// The card window's geometry: the per-kind layout of the editor, the frame
// and the splitter, zoom, the toolbar and the hover help.
#include "card/window/CardWin.h"

#include "board/window/SeparatorGhost.h"
#include "card/CardDB.h"
#include "card/window/CardLayout.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/TextFieldJP2.h"
#include "controls/ToolbarBoard.h"
#include "controls/ToolbarIcon.h"
#include "shared/Globals.h"
#include "shared/GlobalsWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Globals;

namespace {

// Toolbar heights in pixels for the large and small sizes, and the side of the square source icon.
constexpr int kLargeToolbar = 49;
constexpr int kSmallToolbar = 39;
constexpr int kIconSide = 32;

// Styles 1 and 3 use the small toolbar, 2 and 3 drop the captions, and 4 shows text only. So style
// 3 is small and icon-only, with a bar 39 pixels high.
bool smallToolbar(qint32 style)
{
    return style == 1 || style == 3;
}

} // namespace

// ------------------------------------------------------------------ per-kind layout

void CardWin::SetWinParts(qint32 kind)
{
    InitSetRecord(kind);
    bodyArea()->setReadOnly(kind == 2);
    applyLayout();
}

void CardWin::ResizeDayInfo(bool expanded)
{
    Q_UNUSED(expanded); // the layout reads the triangle itself
    applyLayout();
}

void CardWin::ResizeParts()
{
    applyLayout();
}

void CardWin::applyLayout()
{
    // Without a document there are no settings to lay out by, so calls before the set-up are
    // ignored.
    if (!pCrd)
        return; // nothing is laid out before the set-up
    CardLayout::Input in;
    in.kind = pKind;
    in.detailsOpen = DisclosureTriangle1->isChecked();
    // The editor starts at the splitter's bottom edge.
    in.editorTop = pSepY + pSepH;
    in.content = contentSize();
    const QHash<QString, QRect> frames = CardLayout::compute(in);
    // Frames are matched to controls by object name among the surface's direct children; a name
    // with no such control is skipped.
    for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
        if (QWidget *control = surface()->findChild<QWidget *>(it.key(), Qt::FindDirectChildrenOnly))
            control->setGeometry(it.value());
    }
    // There are two body editors. A pPref entry 4 of 1 makes the second one the shown editor; the
    // other takes the spare frame and stays hidden. The shown one is made visible only while
    // m_panel is 0.
    const bool styled = pCrd && pCrd->pPref.value(4) == 1;
    TextArea1[styled ? 1 : 0]->setGeometry(frames.value(QStringLiteral("body")));
    TextArea1[styled ? 0 : 1]->setGeometry(frames.value(QStringLiteral("spareBody")));
    TextArea1[styled ? 0 : 1]->hide();
    if (m_panel == 0)
        TextArea1[styled ? 1 : 0]->show();
    placeList();
    // The date labels sit in the margin below the editor, whole on this desktop.
    const int bottom = in.content.height() - 16;
    StaticText1->setGeometry(14, bottom, 40, 15);
    CreDate->setGeometry(54, bottom, 145, 15);
    StaticText2->setGeometry(189, bottom, 40, 15);
    ModDate->setGeometry(229, bottom, 145, 15);
}

void CardWin::placeList()
{
    // The list fills the width less 10-pixel margins on each side and reaches from its fixed top
    // down to the splitter. During a drag, Event_MouseDrag moves the bar, so it is left alone
    // here.
    const int width = contentSize().width() - 20;
    PageList->setGeometry(10, CardLayout::kListTop, width, pSepY - CardLayout::kListTop);
    if (!pSepMflg)
        Canvas1->setGeometry(10, pSepY, width, pSepH);
}

// ------------------------------------------------------------------ frame and splitter

void CardWin::InitWinPos()
{
    QList<qint32> &settings = pCrd->pPref2;
    // Entries 1 to 4 of pPref2 are the stored x, y, width and height, used only when both sizes
    // are positive. Otherwise the window gets the new-document size plus its bars, and entry 5,
    // the splitter, is set to the new-document position.
    if (settings.value(3) >= 1 && settings.value(4) >= 1) {
        placeOnScreen(QPoint(settings.value(1), settings.value(2)), QSize(settings.value(3), settings.value(4)),
                      minimumSizeHint());
    } else {
        resize(CardLayout::kNewDocumentSize + QSize(0, barsHeight()));
        settings[5] = CardLayout::kNewDocumentSepY;
    }
    // A stored splitter is not held to the drag limits; above the list's
    // top it would leave the list no height at all.
    if (settings.value(5) > 0)
        pSepY = qMax(CardLayout::kListTop + 1, settings.value(5));
    resize(qMax(width(), minimumSizeHint().width()), qMax(height(), minimumSizeHint().height()));
    applyLayout();
}

bool CardWin::Event_MouseDown(int x, int y)
{
    Q_UNUSED(x);
    m_dragged = false;
    if (!pSepFlg)
        return false;
    // This is the distance from the press to the splitter's bottom edge, kept for the drag. With
    // pSepY 200, pSepH 8 and a press at 203, it is 5.
    pSepDy = pSepY + pSepH - y;
    return true;
}

void CardWin::Event_MouseDrag(int x, int y)
{
    Q_UNUSED(x);
    pSepMflg = true;
    m_dragged = true;
    Canvas1->dragging = true;
    pSepYtmp = CardLayout::clampDragY(y, contentSize().height());
    // The bar keeps the grab offset: a clamped y of 250 with pSepDy 5 and pSepH 8 puts its top at
    // 247. That is the same pSepY that MoveSepLine(250) later stores.
    Canvas1->move(Canvas1->x(), pSepYtmp + pSepDy - pSepH);
    Canvas1->raise();
    Canvas1->update();
}

void CardWin::Event_MouseUp(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    pSepMflg = false;
    Canvas1->dragging = false;
    // A press released without a drag leaves the splitter where it is.
    if (pSepFlg && m_dragged)
        MoveSepLine(pSepYtmp);
    m_dragged = false;
    // The list is placed again after pSepMflg is cleared, so the bar returns to its frame even
    // when no move happened.
    placeList();
    Canvas1->update();
}

void CardWin::Event_MouseMove(int x, int y)
{
    hoverAt(x, y);
    // The test is strict on both ends: with pSepY 200 and pSepH 8, only y 201 to 207 counts as on
    // the splitter. Event_MouseDown reads this flag.
    pSepFlg = pSepY < y && y < pSepY + pSepH;
    surface()->setCursor(pSepFlg ? Qt::SplitVCursor : Qt::ArrowCursor);
}

void CardWin::MoveSepLine(int y)
{
    pSepY = y + pSepDy - pSepH;
    applyLayout();
}

void CardWin::WinZoom()
{
    if (!zoomBack())
        zoomToScreen();
}

void CardWin::setHoverPoint(int x, int y)
{
    pX = x;
    pY = y;
}

bool CardWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == surface()) {
        // Surface resizes relayout and return false, so the event still reaches the surface. The
        // surface's other events go to DocWin.
        if (event->type() != QEvent::Resize)
            return DocWin::eventFilter(watched, event);
        applyLayout();
        return false;
    }
    if (watched == PageList && event->type() == QEvent::KeyPress)
        return PageList_KeyDown(static_cast<QKeyEvent *>(event)->key());
    if (watched == PageList->viewport() && event->type() == QEvent::Drop)
        QTimer::singleShot(0, this, [this] { PageList_DragReorderRows(); });
    if ((watched == PageList->header() || watched == PageList->viewport())
        && event->type() == QEvent::MouseButtonPress) {
        // Header and viewport presses are mapped into list coordinates, so the corner test works
        // for both; the press is still passed on.
        const QPoint p = static_cast<QWidget *>(watched)->mapTo(
            PageList, static_cast<QMouseEvent *>(event)->position().toPoint());
        PageList_MouseDown(p.x(), p.y());
    }
    return DocWin::eventFilter(watched, event);
}

// ------------------------------------------------------------------ toolbar

void CardWin::InitToolBar()
{
    struct Item {
        const char *name;
        const char *caption;
        const char *picture;
        const char *mask;
        int firstRow;
        int rows;
    };
    // A null caption marks a spacer: a null name gives a separator, an empty name a flexible
    // space. firstRow and rows give the band of the picture that a large icon shows.
    static const Item items[] = {
        {"ToolItem6", "保存", "disk", "disk_mask", 2, 28},
        {nullptr, nullptr, nullptr, nullptr, 0, 0}, // separator
        {"ToolItem1", "新規ページ", "pagenew", "pagenew_mask", 6, 26},
        {"ToolItem2", "ページ削除", "pagedelete", "pagenew_mask", 6, 26},
        {"ToolItem3", "内容の確定", "pagesave", "pagesave_mask", 6, 26},
        {"", nullptr, nullptr, nullptr, 0, 0}, // flexible space
        {"ToolItem5", "設定", "pref", "pref_mask", 2, 28},
    };
    const qint32 style = pCrd->pPref.value(6);
    // Existing items are removed first, so rebuilding after a style change does not stack a second
    // set.
    while (ToolbarCard1->Count() > 0)
        ToolbarCard1->Remove(0);
    for (const Item &def : items) {
        ToolButton item;
        if (!def.caption) {
            item.kind = def.name ? ToolButton::Kind::FlexibleSpace : ToolButton::Kind::Separator;
        } else {
            item.Name = QString::fromLatin1(def.name);
            item.Caption = style == 2 || style == 3 ? QString() : QString::fromUtf8(def.caption);
            item.Icon = toolbarIcon(QString::fromLatin1(def.picture), QString::fromLatin1(def.mask), def.firstRow,
                                    def.rows);
        }
        ToolbarCard1->Append(item);
    }
    pToolbarH = smallToolbar(style) ? kSmallToolbar : kLargeToolbar;
    ToolbarCard1->setIconSize(smallToolbar(style) ? QSize(16, 16) : QSize(kIconSide, 26));
    ToolbarCard1->setToolButtonStyle(style == 4                 ? Qt::ToolButtonTextOnly
                                     : style == 2 || style == 3 ? Qt::ToolButtonIconOnly
                                                                : Qt::ToolButtonTextUnderIcon);
}

QPixmap CardWin::toolbarIcon(const QString &picture, const QString &mask, int firstRow, int rows) const
{
    const qint32 style = pCrd->pPref.value(6);
    if (style == 4)
        return {};
    const QImage icon = ToolbarIcon::masked(picture, mask, kIconSide);
    if (icon.isNull())
        return {};
    // A small icon is the whole image scaled to 16 by 16. For a large icon, the disk's rows 2 to
    // 29 (28 rows) are scaled to 26.
    if (smallToolbar(style))
        return QPixmap::fromImage(icon.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // A large icon shows a band of the picture's rows.
    return QPixmap::fromImage(
        icon.copy(0, firstRow, kIconSide, rows).scaled(kIconSide, 26, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// ------------------------------------------------------------------ hover help

qint32 CardWin::helpIndexAt(int x, int y) const
{
    struct Row {
        const QWidget *control;
        qint32 index;
        qint32 kind; // -1 every kind
    };
    // Rows are tried in table order and the first matching control under the point wins; no match
    // gives -1.
    const Row table[] = {
        {Keyword, 28, -1},    {bodyArea(), 41, -1},  {Year, 29, 0},       {Month, 30, 0},      {Day, 31, 0},
        {DoW, 32, 0},         {PopInterval, 33, 0},  {ShiftCheck, 34, 0}, {PreWCheck, 35, 0},  {PreWDay, 36, 0},
        {FinCheck, 37, 0},    {SetRecord, 51, 0},    {PopCatgy, 27, 0},   {ChkReminder, 38, 1}, {LinkBtn, 39, 2},
        {LinkAction, 40, 2},  {PageList, 52, -1},    {PopKind, 81, -1},   {HeadField, 82, -1}, {ChkLink, 83, -1},
    };
    for (const Row &row : table) {
        if ((row.kind < 0 || row.kind == pKind) && isInside(row.control, x, y))
            return row.index;
    }
    return -1;
}

void CardWin::GenPopExpl(int x, int y)
{
    if (!helpBalloonsWanted())
        return;
    // Both coordinates below -1 means no point, and no help is shown. Otherwise the index, -1
    // included, goes to gGenExplWin.
    if (x < -1 && y < -1)
        return;
    gGenExplWin(helpIndexAt(x, y), 5);
}
