#include "board/window/RecordEditWin.h"

#include "board/window/BoardWin.h"
#include "controls/TextAreaJP2Undo.h"
#include "seams/Menu.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

constexpr QSize kDesignSize(240, 120);
constexpr int kParkedTop = -50;
constexpr int kParkedHeight = 22;
constexpr int kFocusDelayMs = 200;

QPointer<RecordEditWin> s_window;

} // namespace

RecordEditWin &RecordEditWin::instance()
{
    if (!s_window)
        s_window = new RecordEditWin;
    return *s_window;
}

RecordEditWin *RecordEditWin::existing()
{
    return s_window.data();
}

RecordEditWin::RecordEditWin()
    : QWidget(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("RecordEditWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("名称未設定"));
    resize(kDesignSize);
    setMinimumSize(64, 64);
    setStyleSheet(QStringLiteral("RecordEditWin { background: #FFFFE5 }"));
    setAttribute(Qt::WA_StyledBackground);
    QFont font(QStringLiteral("System"));
    font.setPixelSize(10);
    for (size_t i = 0; i < EditField1.size(); ++i) {
        auto *field = new TextAreaJP2Undo(this);
        field->setObjectName(QStringLiteral("EditField1"));
        field->setAcceptRichText(i == 1);
        field->setFont(font);
        field->setFrameShape(QFrame::NoFrame);
        field->setStyleSheet(QStringLiteral("background: #FFFFE5"));
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        field->RcdWin = this;
        EditField1[i] = field;
    }
    DmyField = new QTextEdit(this);
    DmyField->setObjectName(QStringLiteral("DmyField"));
    DmyField->setGeometry(0, kParkedTop, 35, 25);
    DmyField->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kFocusDelayMs);
    connect(Timer1, &QTimer::timeout, this, [this] { fieldInUse()->setFocus(); });
    // The window has no menu bar: the Edit items its field hands its
    // shortcuts to are the window's own, so that undo and redo reach it.
    for (const QString &item : TextAreaJP2Undo::menuServedItems())
        addAction(Menu::instance().item(item));
    layOut(0);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QRect RecordEditWin::fieldFrame() const
{
    // Left 2, top 1, 237 x 105 in the window of design size, anchored to
    // all four edges.
    return QRect(2, 1, width() - 3, height() - 15);
}

void RecordEditWin::layOut(qint32 styleIndex)
{
    pStyleIdx = styleIndex == 1 ? 1 : 0;
    TextAreaJP2Undo *parked = EditField1[size_t(1 - pStyleIdx)];
    parked->setGeometry(2, kParkedTop, fieldFrame().width(), kParkedHeight);
    parked->hide();
    fieldInUse()->setGeometry(fieldFrame());
    fieldInUse()->show();
}

void RecordEditWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fieldInUse()->setGeometry(fieldFrame());
}

void RecordEditWin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The field in use gets the focus once the window is on screen.
    fieldInUse()->setFocus();
    Timer1->start();
}

void RecordEditWin::commitComposition()
{
    fieldInUse()->Vek_DiscardTextEntry();
}

void RecordEditWin::EditFieldMove()
{
    commitComposition();
    if (pStyleIdx != 1)
        copyPlain(*EditField1[0], *EditField1[1]);
}

void RecordEditWin::copyPlain(const QTextEdit &from, QTextEdit &to)
{
    to.setFont(from.font());
    // Emptied first, so that no format of the earlier text is taken over.
    to.document()->clear();
    to.document()->setDefaultFont(from.font());
    to.setPlainText(from.toPlainText());
}

void RecordEditWin::PushContent()
{
    // The owner is the window that loaded this one, never another window
    // that took its list number since; a card-base window is never one.
    BoardWin *owner = pOwner.data();
    pOwner = nullptr;
    if (owner && !owner->isCardBase())
        owner->a_SetSchWinText(pYY, pMM, pDD, *EditField1[1]->document());
}

void RecordEditWin::closeEvent(QCloseEvent *event)
{
    EditFieldMove();
    PushContent();
    event->accept();
}
