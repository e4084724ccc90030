/*
 * Builds the caution dialog in code: a bold message label, an icon canvas and three buttons, of
 * which only Done starts visible. prepare reveals Cancel and NotDone by type and sets captions.
 * fitToMessage then sizes the label to its text and moves the buttons and the dialog's bottom to
 * match. Each button, Escape (through reject) and Ctrl+D end the dialog through CloseApp, which
 * stores the result in pRet01 for ask to return once exec ends.
 */
#include "shared/CautionDlg.h"

#include "shared/Globals.h"
#include "shared/MessageLabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// The dialog's width is fixed; only its height follows the message.
constexpr int kWidth = 440;
// The message's place; it grows downwards, with the buttons below it, to
// hold the whole text.
constexpr QRect kDescript(104, 15, 326, 64);
// These are the vertical pixel gaps from which fitToMessage works out the dialog's height.
constexpr int kButtonsBelow = 11;
constexpr int kButtonHeight = 26;
constexpr int kBottomMargin = 16;

QFont systemFont(bool bold)
{
    QFont font(QStringLiteral("System"));
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

// autoDefault is off so that Return goes to the one default button, Done, not to whichever button
// has focus.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QRect &frame)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(systemFont(false));
    button->setGeometry(frame);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The flags give a title bar without the window buttons. fitToMessage runs here so a dialog used
// without prepare still gets its size.
CautionDlg::CautionDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("CautionDlg"));
    setWindowTitle(QStringLiteral("確認"));
    setWindowModality(Qt::ApplicationModal);
    buildLayout();
    fitToMessage();
}

void CautionDlg::buildLayout()
{
    m_descript = new MessageLabel(this);
    // This placeholder is replaced by the message in prepare.
    m_descript->setText(QStringLiteral("label:"));
    m_descript->setObjectName(QStringLiteral("Descript"));
    m_descript->setGeometry(kDescript);
    m_descript->setFont(systemFont(true));
    m_descript->setStyleSheet(QStringLiteral("color: black"));

    m_canvas = new QLabel(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    // The canvas is 46 by 46, the size Canvas1_Paint draws the warning icon at.
    m_canvas->setGeometry(33, 24, 46, 46);
    m_canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_canvas->setFocusPolicy(Qt::NoFocus);

    // Widened from the layout's 20 pixels so that Japanese captions are not clipped.
    m_notDone = makeButton(this, "NotDone", QStringLiteral("保存しない"), QRect(112, 0, 92, kButtonHeight));
    m_cancel = makeButton(this, "Cancel", QStringLiteral("キャンセル"), QRect(236, 0, 92, kButtonHeight));
    m_done = makeButton(this, "Done", QStringLiteral("閉じる"), QRect(340, 0, 80, kButtonHeight));
    m_done->setDefault(true);
    // The buttons are both hidden and disabled; reject checks both before letting Escape cancel.
    for (QPushButton *hidden : {m_notDone, m_cancel}) {
        hidden->setEnabled(false);
        hidden->hide();
    }
    setTabOrder(m_done, m_cancel);
    setTabOrder(m_cancel, m_notDone);

    connect(m_done, &QPushButton::clicked, this, &CautionDlg::Done_Action);
    connect(m_cancel, &QPushButton::clicked, this, &CautionDlg::Cancel_Action);
    connect(m_notDone, &QPushButton::clicked, this, &CautionDlg::NotDone_Action);
}

void CautionDlg::showButton(QPushButton *button, const QString &caption)
{
    button->setText(caption);
    button->setEnabled(true);
    button->show();
}

void CautionDlg::prepare(qint32 type, const QString &third, const QString &cancel, const QString &main,
                         const QString &message)
{
    // Only types 2 and 3 change the buttons. Type 2 keeps Cancel's caption from buildLayout and
    // ignores third and cancel. Buttons are only shown here, never hidden again.
    if (type == 2) {
        showButton(m_cancel, m_cancel->text());
        m_done->setText(main);
    } else if (type == 3) {
        showButton(m_notDone, third);
        showButton(m_cancel, cancel);
        m_done->setText(main);
    }
    m_descript->setText(message);
    fitToMessage();
}

void CautionDlg::fitToMessage()
{
    // The label gets the height its text needs at the fixed width, never below 64. For a text
    // needing 100 pixels, the buttons' top is 15+100+11 = 126 and the dialog is 126+26+16 = 168
    // tall; short texts give 90 and 132.
    const int height = qMax(kDescript.height(), m_descript->heightForWidth(kDescript.width()));
    m_descript->resize(kDescript.width(), height);
    const int buttonsTop = kDescript.top() + height + kButtonsBelow;
    // Hidden buttons are moved too, so that prepare can show them already in place.
    for (QPushButton *button : {m_notDone, m_cancel, m_done})
        button->move(button->x(), buttonsTop);
    setFixedSize(kWidth, buttonsTop + kButtonHeight + kBottomMargin);
}

qint32 CautionDlg::ask()
{
    // exec returns once CloseApp calls done; pRet01, which starts at 0, holds the value it stored.
    exec();
    return pRet01;
}

void CautionDlg::CloseApp(qint32 result)
{
    // The result is stored before done so that it is set when exec returns in ask.
    pRet01 = result;
    done(result);
}

// The base reject is never called, so without a cancel button Escape and close leave the dialog
// open.
void CautionDlg::reject()
{
    // Escape and the window manager's close answer "cancel" only while the
    // cancel button is offered.
    if (m_cancel->isVisible() && m_cancel->isEnabled())
        Cancel_Action();
}

void CautionDlg::keyPressEvent(QKeyEvent *event)
{
    // This matches Ctrl alone: Ctrl+Shift+D passes on to QDialog, while Ctrl+D answers NotDone
    // even when that button is hidden.
    if (event->key() == Qt::Key_D && event->modifiers() == Qt::ControlModifier) {
        NotDone_Action();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CautionDlg::changeEvent(QEvent *event)
{
    // Beeps each time the dialog becomes the active window, its first showing included.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QApplication::beep();
    QDialog::changeEvent(event);
}

void CautionDlg::showEvent(QShowEvent *event)
{
    // The icon is chosen again on each show, so it follows the current preference.
    Canvas1_Paint();
    m_done->setFocus();
    QDialog::showEvent(event);
}

void CautionDlg::Canvas1_Paint()
{
    const QImage assistant = Globals::gAPic.value(4);
    // The assistant image (gAPic entry 4) is used only while gExpl is set, numeric preference 38
    // is 0 and the image is not null; otherwise the style's warning icon is drawn.
    if (Globals::gExpl && Globals::gPref.value(38) == 0 && !assistant.isNull()) {
        m_canvas->setPixmap(QPixmap::fromImage(assistant));
        return;
    }
    m_canvas->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(46, 46));
}
