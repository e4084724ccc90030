/*
 * Builds the drawer: a row of buttons over the viewer, in a dock with no title bar or dock
 * features, kept to the right side. The refresh button only passes its click on as
 * refreshRequested, and the settings button runs GenPrefDlg. On the first show, if the board's
 * redraw aid setting is 1, a single-shot timer raises the waiting notice after 300 ms. Each
 * completed page restarts the board window's Timer2.
 */
#include "board/window/HTMLDrawer.h"

#include "board/BoardDB.h"
#include "board/window/BoardWin.h"
#include "dialogs/LaunchDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRedrawAfterMs = 300;

// Both buttons share this look: a 12-pixel font and a fixed 60 by 22 size, whatever the dock's
// width.
QPushButton *bevelButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    QFont small = button->font();
    small.setPixelSize(12);
    button->setFont(small);
    button->setFixedSize(60, 22);
    return button;
}

} // namespace

HTMLDrawer::HTMLDrawer(QWidget *parent)
    : QDockWidget(QStringLiteral("Untitled"), parent)
{
    setObjectName(QStringLiteral("HTMLDrawer"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::RightDockWidgetArea);
    setMinimumSize(64, 64);
    // A drawer carries no title bar of its own.
    setTitleBarWidget(new QWidget(this));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 0, 10, 10);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // The stretch comes first, so both buttons sit at the right end of the row.
    buttons->addStretch();
    BevelButton2 = bevelButton(QStringLiteral("再描画"), "BevelButton2", content);
    buttons->addWidget(BevelButton2);
    BevelButton1 = bevelButton(QStringLiteral("設定"), "BevelButton1", content);
    buttons->addWidget(BevelButton1);
    column->addLayout(buttons);
    HTMLViewer1 = new DrawerViewer(content);
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    column->addWidget(HTMLViewer1);
    setWidget(content);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kRedrawAfterMs);
    // Single-shot, so one start shows the notice once rather than every 300 ms.
    Timer1->setSingleShot(true);
    connect(HTMLViewer1, &DrawerViewer::documentComplete, this, &HTMLDrawer::HTMLViewer1_DocumentComplete);
    connect(BevelButton2, &QPushButton::clicked, this, &HTMLDrawer::refreshRequested);
    connect(BevelButton1, &QPushButton::clicked, this, &HTMLDrawer::BevelButton1_Action);
    connect(Timer1, &QTimer::timeout, this, &HTMLDrawer::Timer1_Action);
}

void HTMLDrawer::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    Event_Activate();
}

void HTMLDrawer::Event_Activate()
{
    // showEvent calls this on every show. pInit limits the timer to the first show, so hiding and
    // showing the drawer again raises no second notice.
    if (pInit)
        return;
    pInit = true;
    // Without a board window the notice is skipped. pInit stays true, so a later show does not
    // bring it back.
    if (pBoard && pBoard->pBrd->pPref3.value(kRedrawAid) == 1)
        Timer1->start();
}

void HTMLDrawer::Timer1_Action()
{
    // Over the board window, which outlives a drawer that a refresh replaces.
    LaunchDlg::showWhile(window(), [] {});
}

void HTMLDrawer::HTMLViewer1_DocumentComplete()
{
    // Without a board window, a completed page changes nothing.
    if (pBoard)
        pBoard->Timer2->start();
}

void HTMLDrawer::BevelButton1_Action()
{
    GenPrefDlg();
}
