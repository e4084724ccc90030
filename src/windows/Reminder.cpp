#include "windows/Reminder.h"

#include "shared/Globals.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace {

QFont pixelFont(const QWidget *widget, int pixelSize)
{
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

Reminder::Reminder(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Reminder"));
    setWindowTitle(QStringLiteral("リマインダ"));
    setModal(true);
    setFixedSize(440, 260);
    RTitle = new QLabel(QStringLiteral("Label:"), this);
    RTitle->setObjectName(QStringLiteral("RTitle"));
    RTitle->setFont(pixelFont(RTitle, 14));
    RTitle->setAlignment(Qt::AlignCenter);
    RTitle->setStyleSheet(QStringLiteral("color: #000000"));
    RTitle->setGeometry(120, 8, 200, 20);
    PushButton1 = new QPushButton(QStringLiteral("閉じる"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setFont(pixelFont(PushButton1, 12));
    PushButton1->setGeometry(185, 220, 70, 24);
    PushButton1->setDefault(true);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    RContent = new QPlainTextEdit(this);
    RContent->setObjectName(QStringLiteral("RContent"));
    RContent->setReadOnly(true);
    RContent->setFont(pixelFont(RContent, 12));
    RContent->setStyleSheet(QStringLiteral("color: #000000; background: #ffffff"));
    RContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RContent->setGeometry(20, 35, 400, 170);
    RContent->viewport()->installEventFilter(this);
    connect(PushButton1, &QPushButton::clicked, this, &Reminder::PushButton1_Action);
    connect(Timer1, &QTimer::timeout, this, &Reminder::Timer1_Action);
}

void Reminder::appendLines(const QList<ReminderLines::Line> &lines)
{
    // A line takes as many paragraphs as the area makes of its text: its
    // line ends, and any other break the area knows (a name may hold one),
    // are counted by the area itself.
    // One edit: the area lays its text out once, not after every line, which
    // a list of many thousand lines would keep the user waiting for.
    QTextCursor cursor(RContent->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (const ReminderLines::Line &line : lines) {
        cursor.insertText(ReminderLines::text({line}).replace(Globals::gCR, QStringLiteral("\n")));
        // Every paragraph before the cursor's, which is empty, is this
        // line's or an earlier one's.
        m_lineItems.resize(cursor.blockNumber(), line.item);
    }
    cursor.endEditBlock();
}

qint32 Reminder::itemOfLine(qint32 line) const
{
    return m_lineItems.value(line, -1);
}

void Reminder::setCloseAfter(qint32 ms)
{
    if (ms < 0) {
        Timer1->stop();
        return;
    }
    Timer1->setInterval(ms);
    Timer1->start();
}

bool Reminder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == RContent->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        chooseLineAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Reminder::chooseLineAt(const QPoint &position)
{
    const qint32 item = itemOfLine(RContent->cursorForPosition(position).blockNumber());
    if (item < 0)
        return;
    m_chosenItem = item;
    m_closedByUser = true;
    Timer1->stop();
    accept();
}

void Reminder::PushButton1_Action()
{
    m_closedByUser = true;
    accept();
}

void Reminder::reject()
{
    PushButton1_Action();
}

void Reminder::Timer1_Action()
{
    accept();
}
