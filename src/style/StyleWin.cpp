/*
 * Builds and runs the style palette. The constructor lays out swatches and buttons and installs
 * itself as event filter on the children; InitApp then hides the unused buttons, restores the
 * saved position and fills the menus and swatch colours. Presses and button actions lead to
 * applyFormat, applyAlignment or applyColour, which find the front document through
 * ToolTarget::front() each time. Mouse moves, from the palette or its children, restart Timer1,
 * whose timeout hands the last position to GenPopExpl. g_window holds the one palette; closeEvent
 * saves its position and clears g_window.
 */
#include "style/StyleWin.h"

#include "controls/TextAreaJP2Undo.h"
#include "platform/Ui.h"
#include "seams/Menu.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsWindow.h"
#include "style/TextSwatch.h"
#include "windows/ToolTarget.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTimer>

using namespace Globals;

namespace {

// A QPointer, so it turns null on its own once the palette, deleted on close, is gone.
QPointer<StyleWin> g_window;

constexpr int kWidth = 160;
constexpr int kHeight = 105;
constexpr int kSwatchSize = 15;
// The swatches' places: nine in the upper row, seven in the lower one.
constexpr std::array<int, 16> kSwatchLeft = {4, 21, 38, 55, 72, 89, 107, 124, 141, 4, 21, 38, 55, 72, 89, 106};
constexpr int kUpperTop = 71;
constexpr int kLowerTop = 88;
// Indices 0 to 8 lie in the upper row, 9 to 15 in the lower one.
constexpr int kUpperCount = 9;
// The help indices of the controls, in the order they are tested.
constexpr int kSwatchHelp = 77;
// Window kind of the palette for the help balloon.
constexpr int kPaletteKind = 3;
// The message shown when the document keeps no styled text.
constexpr int kPlainMessage = 41;

QRect swatchFrame(qint32 index)
{
    // Index 9 gives left 4, top 88: the first place of the lower row. at() throws for an index
    // outside 0 to 15.
    return {kSwatchLeft.at(size_t(index)), index < kUpperCount ? kUpperTop : kLowerTop, kSwatchSize, kSwatchSize};
}

// Strictly inside: a point on the outline is not.
bool strictlyInside(const QRect &frame, int x, int y)
{
    // Edges are excluded on all sides, so swatch 0, at left 4 with width 15, is hit for x from 5
    // to 18.
    return frame.left() < x && x < frame.left() + frame.width() && frame.top() < y && y < frame.top() + frame.height();
}

// The change that switches one style flag on.
QTextCharFormat flagOn(void (QTextCharFormat::*set)(bool))
{
    // set is a member pointer such as &QTextCharFormat::setFontItalic, and only that one property
    // ends up in the format, so a merge changes nothing else.
    QTextCharFormat format;
    (format.*set)(true);
    return format;
}

} // namespace

StyleWin *StyleWin::shared()
{
    // A new palette is made only when none is open or the last one was closed, since closeEvent
    // clears g_window.
    if (!g_window)
        g_window = new StyleWin;
    return g_window;
}

StyleWin *StyleWin::current()
{
    return g_window;
}

StyleWin::StyleWin()
    : QWidget(nullptr, Qt::Tool | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
{
    // Deleted on close. Together with the window flags and NoFocus, this keeps the palette from
    // taking the focus away from the document window it edits.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("StyleWin"));
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);
    makeSwatches();
    makeFontControls();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer starts out repeating every second. The first mouse move makes it single shot, so
    // from then on the balloon comes one second after the pointer stops.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { GenPopExpl(pXc, pYc); });
    Timer1->start();
    // This loop must follow makeSwatches and makeFontControls: only children that exist now get
    // tracking and the filter that forwards their moves.
    for (QWidget *child : findChildren<QWidget *>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
    InitApp();
}

void StyleWin::makeSwatches()
{
    for (qint32 i = 0; i < qint32(Canvas1.size()); ++i) {
        Canvas1[size_t(i)] = new TextSwatch(this);
        Canvas1[size_t(i)]->setObjectName(QStringLiteral("Canvas1_%1").arg(i));
        Canvas1[size_t(i)]->setGeometry(swatchFrame(i));
    }
    // The lower row's seven swatches end at x 121, so the edit button fits at its right end.
    ColorEdit = makeButton("ColorEdit", QStringLiteral("編集..."), {123, 88, 33, 16});
    connect(ColorEdit, &QPushButton::clicked, this, &StyleWin::ColorEdit_Action);
    // The frame lies in front of the swatches; presses go through it.
    Canvas2 = new QFrame(this);
    Canvas2->setObjectName(QStringLiteral("Canvas2"));
    Canvas2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Canvas2->setLineWidth(2);
    // Transparent to the mouse, so a press on the marked swatch reaches the palette's
    // mousePressEvent.
    Canvas2->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A provisional place; markSwatch moves the frame onto swatch 0 in InitApp.
    Canvas2->setGeometry(141, 45, 17, 17);
    Separator1 = new QFrame(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Separator1->setGeometry(4, 64, 152, 4);
}

void StyleWin::makeFontControls()
{
    FontName = makeButton("FontName", QStringLiteral("フォント名"), {4, 2, 152, 18});
    FontSize = makeButton("FontSize", QStringLiteral("サイズ"), {4, 23, 50, 18});
    FontBold = makeButton("FontBold", QStringLiteral("B"), {23, 44, 16, 18});
    FontItalic = makeButton("FontItalic", QStringLiteral("I"), {38, 44, 16, 18});
    FontUnderLine = makeButton("FontUnderLine", QStringLiteral("U"), {53, 44, 16, 18});
    FontNormal = makeButton("FontNormal", QStringLiteral("標"), {4, 44, 16, 18});
    AlignLeft = makeButton("AlignLeft", QStringLiteral("左"), {58, 23, 16, 18});
    AlignCenter = makeButton("AlignCenter", QStringLiteral("中"), {73, 23, 16, 18});
    AlignRight = makeButton("AlignRight", QStringLiteral("右"), {88, 23, 16, 18});
    // Neither the text areas nor the stored style keep outline or shadow:
    // these two stay hidden and do nothing.
    FontOutline = makeButton("FontOutline", QStringLiteral("袋"), {68, 44, 16, 18});
    FontShadow = makeButton("FontShadow", QStringLiteral("影"), {83, 44, 16, 18});
    // Each style button shows its own style in its caption.
    QFont bold = FontBold->font(), italic = FontItalic->font(), underlined = FontUnderLine->font();
    bold.setBold(true);
    italic.setItalic(true);
    underlined.setUnderline(true);
    FontBold->setFont(bold);
    FontItalic->setFont(italic);
    FontUnderLine->setFont(underlined);
    connect(FontBold, &QPushButton::clicked, this, &StyleWin::FontBold_Action);
    connect(FontItalic, &QPushButton::clicked, this, &StyleWin::FontItalic_Action);
    connect(FontUnderLine, &QPushButton::clicked, this, &StyleWin::FontUnderLine_Action);
    connect(FontNormal, &QPushButton::clicked, this, &StyleWin::FontNormal_Action);
    connect(AlignLeft, &QPushButton::clicked, this, &StyleWin::AlignLeft_Action);
    connect(AlignCenter, &QPushButton::clicked, this, &StyleWin::AlignCenter_Action);
    connect(AlignRight, &QPushButton::clicked, this, &StyleWin::AlignRight_Action);
}

QPushButton *StyleWin::makeButton(const char *name, const QString &caption, const QRect &frame)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setPixelSize(10);
    button->setFont(font);
    button->setGeometry(frame);
    return button;
}

QMenu *StyleWin::rowMenu(QPushButton *button, const QStringList &rows)
{
    // Parented to the button, so the menu goes with it; the button then opens it on press.
    auto *menu = new QMenu(button);
    for (const QString &row : rows)
        menu->addAction(row);
    button->setMenu(menu);
    return menu;
}

void StyleWin::InitApp()
{
    // The alignment buttons are hidden too, though their actions stay connected.
    for (QPushButton *hidden : {FontOutline, FontShadow, AlignCenter, AlignLeft, AlignRight})
        hidden->hide();
    setWindowTitle(QStringLiteral("スタイル"));
    // Left and top come from the two preferences closeEvent writes, as gFitAroundWin leaves them.
    // The fixed size is used whatever it leaves in width and height.
    qint32 left = gPref.value(49), top = gPref.value(50), width = kWidth, height = kHeight;
    gFitAroundWin(3, left, top, width, height);
    setGeometry(left, top, kWidth, kHeight);
    // Picking a row passes its text: a family name here, a number for the size menu.
    connect(rowMenu(FontName, QFontDatabase::families()), &QMenu::triggered, this,
            [this](QAction *row) { FontName_Action(row->text()); });
    const QStringList sizes = {QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                               QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("36")};
    connect(rowMenu(FontSize, sizes), &QMenu::triggered, this, [this](QAction *row) { FontSize_Action(row->text()); });
    for (qint32 i = 0; i < qint32(Canvas1.size()); ++i)
        Canvas1[size_t(i)]->Clr = gClrCtoI(gClrTxt.value(i));
    markSwatch(0);
}

void StyleWin::markSwatch(qint32 index)
{
    pIndex = index;
    // The 17-pixel frame sits one pixel up and left of the 15-pixel swatch, so it surrounds it:
    // swatch 0 at (4, 71) puts the frame at (3, 70).
    Canvas2->move(swatchFrame(index).topLeft() - QPoint(1, 1));
}

// ------------------------------------------------------------------ actions

void StyleWin::refuse()
{
    gCautionDlg1(this, gDialog.value(kPlainMessage));
}

void StyleWin::applyFormat(const QTextCharFormat &change)
{
    // Any other place takes no character format and is left alone without a message.
    const ToolTarget target = ToolTarget::front();
    if (target.place != ToolTarget::Place::Calendar && target.place != ToolTarget::Place::DayMemo
        && target.place != ToolTarget::Place::CardBody)
        return;
    if (!target.styled) {
        refuse();
        return;
    }
    // mergeCurrentCharFormat sets only the properties change holds; each character keeps the rest
    // of its format.
    target.change([&change](TextAreaJP2Undo &area) { area.mergeCurrentCharFormat(change); });
}

void StyleWin::FontName_Action(const QString &family)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{family});
    applyFormat(format);
}

void StyleWin::FontSize_Action(const QString &row)
{
    bool number = false;
    // A row that is not a positive whole number changes nothing.
    const int size = row.toInt(&number);
    if (!number || size <= 0)
        return;
    QTextCharFormat format;
    format.setProperty(QTextFormat::FontPixelSize, size);
    applyFormat(format);
}

void StyleWin::FontBold_Action()
{
    QTextCharFormat format;
    // This always sets bold and never toggles it; FontNormal_Action is the way back.
    format.setFontWeight(QFont::Bold);
    applyFormat(format);
}

void StyleWin::FontItalic_Action()
{
    applyFormat(flagOn(&QTextCharFormat::setFontItalic));
}

void StyleWin::FontUnderLine_Action()
{
    applyFormat(flagOn(&QTextCharFormat::setFontUnderline));
}

void StyleWin::FontNormal_Action()
{
    QTextCharFormat format;
    // All three flags are cleared at once; size, family and colour stay as they are.
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    applyFormat(format);
}

void StyleWin::applyAlignment(Qt::Alignment alignment)
{
    // Only the day memo keeps paragraph alignments, styled board or not.
    const ToolTarget target = ToolTarget::front();
    // Other places get no caution; the alignment is simply not applied.
    if (target.place == ToolTarget::Place::DayMemo)
        target.change([alignment](TextAreaJP2Undo &area) { area.setAlignment(alignment); });
}

void StyleWin::AlignLeft_Action()
{
    // AlignAbsolute keeps left meaning left in right-to-left text.
    applyAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
}

void StyleWin::AlignCenter_Action()
{
    applyAlignment(Qt::AlignHCenter);
}

void StyleWin::AlignRight_Action()
{
    applyAlignment(Qt::AlignRight | Qt::AlignAbsolute);
}

// ------------------------------------------------------------------ swatches

qint32 StyleWin::swatchAt(int x, int y) const
{
    for (qint32 i = 0; i < qint32(Canvas1.size()); ++i) {
        // The first hit in index order wins. A point on a swatch's outline or between swatches
        // gives -1.
        if (strictlyInside(Canvas1[size_t(i)]->geometry(), x, y))
            return i;
    }
    return -1;
}

void StyleWin::TextColor(int x, int y)
{
    const qint32 hit = swatchAt(x, y);
    if (hit >= 0) {
        markSwatch(hit);
        // The colour applied is the gClrTxt entry of the swatch.
        applyColour(gClrTxt.value(hit));
    }
    Canvas2->update();
}

void StyleWin::applyColour(const QColor &colour)
{
    const ToolTarget target = ToolTarget::front();
    QTextCharFormat format;
    format.setForeground(colour);
    // format is captured by reference; paint only runs before this method returns.
    const auto paint = [&format](TextAreaJP2Undo &area) { area.mergeCurrentCharFormat(format); };
    switch (target.place) {
    case ToolTarget::Place::Calendar:
        // A calendar without styled text colours its day record as a whole.
        if (!target.styled) {
            target.colourDayRecord(colour);
            return;
        }
        // Each field records a point of its own, and only for a selection.
        for (TextAreaJP2Undo *area : target.areas) {
            const bool selected = area->textCursor().hasSelection();
            // The undo index is taken before painting, so the recorded point covers this paint
            // alone. Fields without a selection record no point.
            const qint32 before = area->history().pUndoIndex();
            paint(*area);
            if (selected)
                ToolTarget::recordUndoPoint(*area, before);
        }
        // One change mark for all fields, set after every area is painted.
        target.markChanged();
        return;
    case ToolTarget::Place::DayMemo:
        // The day memo takes colour whether it is styled or not.
        target.change(paint);
        return;
    case ToolTarget::Place::CardBody:
        if (target.styled)
            target.change(paint);
        else
            refuse();
        return;
    default:
        return;
    }
}

void StyleWin::ColorEdit_Action()
{
    // The number shown is one-based: swatch 0 reads as 1.
    const QString prompt = QString::number(pIndex + 1) + QStringLiteral("番目のカラーを選択して下さい。");
    // chooseColor starts from the swatch's colour. A cancelled choice leaves both gClrTxt and the
    // swatch as they were.
    if (const auto chosen = Ui::get().chooseColor(quint32(gClrCtoI(gClrTxt.value(pIndex))), prompt)) {
        gClrTxt[pIndex] = gClrItoC(qint32(*chosen));
        Canvas1[size_t(pIndex)]->Clr = qint32(*chosen);
    }
    Canvas1[size_t(pIndex)]->update();
}

// ------------------------------------------------------------------ hover help

qint32 StyleWin::helpIndexAt(int x, int y) const
{
    // These are tested in order, before the swatches; the first control whose geometry strictly
    // contains the point gives its index.
    const std::pair<const QWidget *, qint32> controls[] = {
        {FontName, 70},      {FontSize, 71},  {FontNormal, 72}, {FontBold, 73},    {FontItalic, 74},
        {FontUnderLine, 75}, {ColorEdit, 76}, {AlignLeft, 84},  {AlignCenter, 85}, {AlignRight, 86},
    };
    for (const auto &[control, index] : controls) {
        if (strictlyInside(control->geometry(), x, y))
            return index;
    }
    // Every swatch shares one help index.
    return swatchAt(x, y) >= 0 ? kSwatchHelp : -1;
}

void StyleWin::GenPopExpl(int x, int y)
{
    // No balloon when the preference read here is zero, when gExpl is unset, or when the pointer
    // is outside the palette's frame.
    if (gPref.value(10) == 0 || !gExpl || !gPointerInFrame(geometry()))
        return;
    // Points with both coordinates below -1 give no balloon. Before any move pXc and pYc are 0,
    // which no control strictly contains, so the index handed on is -1.
    if (x < -1 && y < -1)
        return;
    gGenExplWin(helpIndexAt(x, y), kPaletteKind);
}

void StyleWin::Event_MouseMove(int x, int y)
{
    // Every move restarts the one-second wait, so the balloon comes only after a pause.
    Timer1->setSingleShot(true);
    Timer1->start();
    // Stored for the timer's next timeout; GenPopExpl reads them then.
    pXc = x;
    pYc = y;
}

// ------------------------------------------------------------------ events

void StyleWin::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    TextColor(at.x(), at.y());
}

void StyleWin::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Event_MouseMove(at.x(), at.y());
}

bool StyleWin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // Only widgets get this filter, so the cast holds. The position is mapped from the child
        // into the palette's coordinates, the space that helpIndexAt tests.
        const auto *control = static_cast<QWidget *>(watched);
        const QPoint at = control->mapTo(this, static_cast<QMouseEvent *>(event)->position().toPoint());
        Event_MouseMove(at.x(), at.y());
    }
    // The move is never consumed, so the child still gets it.
    return QWidget::eventFilter(watched, event);
}

void StyleWin::closeEvent(QCloseEvent *event)
{
    gCstat = false;
    if (QAction *item = Menu::instance().item(QStringLiteral("WinStyle")))
        item->setChecked(false);
    // Saved for InitApp to read back at the next opening.
    gPref[49] = geometry().left();
    gPref[50] = geometry().top();
    // The next opening builds a fresh palette, even before this one is gone.
    g_window = nullptr;
    event->accept();
}
