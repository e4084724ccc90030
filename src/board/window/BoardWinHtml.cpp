// The HTML view of the day memo: the drawer beside the three-pane view, the
// memo page in the browser, and the memo's context menu that writes image
// and frame tags into the memo.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/window/DrawerFolder.h"
#include "board/window/FileTypes1.h"
#include "board/window/HTMLDrawer.h"
#include "board/window/HTMLURLDlg.h"
#include "board/window/MemoPage.h"
#include "board/window/PictureDrop.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/TextFieldJP2.h"
#include "platform/ScreenFit.h"
#include "platform/ToolWindowLayer.h"
#include "platform/Ui.h"

#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kDrawerWidth = 12;
constexpr int kLoadFromFile = 11;

} // namespace

void BoardWin::bindHtmlView()
{
    TextArea5->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TextArea5, &QWidget::customContextMenuRequested, this, [this] { d_ContextMenu(); });
    new PictureDrop(TextArea5, [this](const QStringList &paths) { TextArea5_DropObject(paths); });
    connect(TextArea5, &QTextEdit::textChanged, this, [this] {
        if (pHdrawFlg && pWinStat == QLatin1String("Record") && pMode == BoardLayout::kThreePane)
            d_PutHTMLView(TextArea5->toPlainText());
    });
}

MemoPage BoardWin::memoPage() const
{
    return MemoPage(pBrd->pPref3, pBrd->pPrefS3);
}

// ---------------------------------------------------------- drawer

void BoardWin::d_ShowDrawer()
{
    if (pWinStat != QLatin1String("Record") || pMode != BoardLayout::kThreePane)
        return;
    if (pHdrawFlg) {
        pBrd->pPref3[kDrawerWidth] = pHdraw->width();
        pHdraw->hide();
        pHdrawFlg = false;
        giveBackDrawerRoom();
        return;
    }
    if (!pHdraw) {
        pHdraw = new HTMLDrawer(this);
        pHdraw->pBoard = this;
        connect(pHdraw, &HTMLDrawer::refreshRequested, this, &BoardWin::d_RefreshDrower, Qt::QueuedConnection);
        addDockWidget(Qt::RightDockWidgetArea, pHdraw);
    }
    const qint32 stored = pBrd->pPref3.value(kDrawerWidth);
    const int width = stored != 0 ? stored : TextArea5->width() + 20;
    const int panesWidth = contentSize().width();
    pHdraw->show();
    resizeDocks({pHdraw.data()}, {width}, Qt::Horizontal);
    makeDrawerRoom(panesWidth);
    pHdrawFlg = true;
    d_PutHTMLView(TextArea5->toPlainText());
}

void BoardWin::d_CloseDrawer()
{
    if (!pHdraw)
        return;
    pBrd->pPref3[kDrawerWidth] = pHdraw->width();
    removeDockWidget(pHdraw);
    delete pHdraw.data();
    pHdrawFlg = false;
    giveBackDrawerRoom();
}

void BoardWin::makeDrawerRoom(int panesWidth)
{
    // The drawer slides out beside the panes: the window grows by what the
    // drawer took from them, as far as the screen allows, so that the day
    // memo and its tag button keep their places. The tool windows float above
    // the board: the window grows only into the part of the screen left of
    // those that reach past its right edge, moving left when it must, so that
    // its toolbar's end (the buttons that close the drawer) stays in sight.
    // A tool with too little room left of it for the window is left aside.
    layout()->activate();
    const QRect wanted(geometry().topLeft(), QSize(width() + panesWidth - contentSize().width(), height()));
    const QMargins margins = ScreenFit::frameOf(this);
    const QRect frame = frameGeometry();
    const QRect desktop = ScreenFit::availableAreaOf(this);
    QRect area = desktop;
    for (const QRect &tool : ToolWindowLayer::shownToolFrames()) {
        const bool beside = tool.right() > frame.right() && tool.top() <= frame.bottom() && tool.bottom() >= frame.top();
        if (beside && tool.left() - desktop.left() >= wanted.width() + margins.left() + margins.right())
            area.setRight(qMin(area.right(), tool.left() - 1));
    }
    const QRect placed = ScreenFit::fitted(wanted, margins, minimumSize(), area);
    // Measured inside the frame, as the window is placed.
    m_drawerRoom = qMax(0, placed.width() - width());
    m_drawerShift = placed.x() - geometry().x();
    setGeometry(placed);
}

void BoardWin::giveBackDrawerRoom()
{
    const QRect inside = geometry();
    setGeometry(inside.x() - m_drawerShift, inside.y(), inside.width() - m_drawerRoom, inside.height());
    m_drawerRoom = 0;
    m_drawerShift = 0;
}

void BoardWin::d_RefreshDrower()
{
    d_CloseDrawer();
    d_ShowDrawer();
}

void BoardWin::d_PutHTMLView(const QString &text)
{
    if (!pHdraw)
        return;
    if (!pTempHTML)
        pTempHTML = std::make_unique<DrawerFolder>();
    const MemoPage memo = memoPage();
    const QString page = memo.d_MakeHTML(text);
    pHdraw->HTMLViewer1->setImageLimits(memo.imageLimits());
    if (pBrd->pPref3.value(kLoadFromFile) != 0) {
        const QString file = pTempHTML->writePage(page);
        DrawerViewer *viewer = pHdraw->HTMLViewer1;
        if (file.isEmpty())
            return;
        if (viewer->source() == QUrl::fromLocalFile(file))
            viewer->reload();
        else
            viewer->setSource(QUrl::fromLocalFile(file));
    } else {
        // The page's relative addresses resolve in the drawer folder.
        if (pTempHTML->ensure())
            pHdraw->HTMLViewer1->setSearchPaths({pTempHTML->path()});
        pHdraw->HTMLViewer1->setPage(page);
    }
}

void BoardWin::d_OpenBrowser(const QString &text)
{
    if (!pTempHTML)
        pTempHTML = std::make_unique<DrawerFolder>();
    const QString file = pTempHTML->writePage(memoPage().d_MakeHTML(text));
    if (file.isEmpty() || !Ui::get().openExternal(QUrl::fromLocalFile(file)))
        Ui::get().messageBox(QStringLiteral("ブラウザで開けませんでした。"));
}

void BoardWin::forgetDrawerFolder()
{
    // A close that the save question cancels leaves the window open: the
    // next page makes a new folder.
    pTempHTML.reset();
}

// ---------------------------------------------------------- memo context menu

void BoardWin::d_ContextMenu()
{
    if (pMode != BoardLayout::kThreePane || pWinStat != QLatin1String("Record"))
        return;
    ContextualMenu1->clear();
    ContextualMenu1->addAction(QStringLiteral("画像を挿入…"));
    ContextualMenu1->addAction(QStringLiteral("画像をフレームに挿入…"));
    ContextualMenu1->addAction(QStringLiteral("アドレスを挿入…"));
    ContextualMenu1->addSeparator();
    ContextualMenu1->addAction(QStringLiteral("ブラウザで開く"));
    ContextualMenu1->popup(QCursor::pos());
}

void BoardWin::d_InsertText(const QString &text)
{
    QTextCursor cursor = TextArea5->textCursor();
    cursor.insertText(text);
    TextArea5->setTextCursor(cursor);
}

QString BoardWin::d_LoadImage(qint32 kind)
{
    const QString path = Ui::get().openFile(QString(), QString(), {FileTypes1::chooserFilter()});
    return path.isEmpty() ? QString() : MemoPage::d_LoadImage2(path, kind);
}

void BoardWin::TextArea5_DropObject(const QStringList &paths)
{
    // One after another at the insertion point, in drag order.
    for (const QString &path : paths)
        d_InsertText(MemoPage::d_LoadImage2(path, 1));
}

void BoardWin::d_ShowURLDlg()
{
    HTMLURLDlg dialog(this);
    dialog.exec();
    if (dialog.pReturn)
        d_InsertText(MemoPage::d_GetHTMLtagFrame(dialog.EditField1->text()));
}
