#include "board/window/HTMLDrawer.h"


#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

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
    buttons->addStretch();
    BevelButton2 = new QPushButton(QStringLiteral("再描画"), content);
    BevelButton2->setObjectName(QStringLiteral("BevelButton2"));
    QFont small = BevelButton2->font();
    small.setPixelSize(12);
    BevelButton2->setFont(small);
    buttons->addWidget(BevelButton2);
    column->addLayout(buttons);
    HTMLViewer1 = new DrawerViewer(content);
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    column->addWidget(HTMLViewer1);
    setWidget(content);
    connect(BevelButton2, &QPushButton::clicked, this, &HTMLDrawer::refreshRequested);
}
