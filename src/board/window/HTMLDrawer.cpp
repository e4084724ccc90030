#include "board/window/HTMLDrawer.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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
    connect(BevelButton2, &QPushButton::clicked, this, &HTMLDrawer::refreshRequested);
    connect(BevelButton1, &QPushButton::clicked, this, &HTMLDrawer::BevelButton1_Action);
}

void HTMLDrawer::BevelButton1_Action()
{
    GenPrefDlg();
}
