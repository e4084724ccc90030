/*
 * Keeps each item as a QAction of the toolbar and stores its kind on the action, so Item can
 * rebuild a ToolButton from the action alone; clicks are reported by looking the action up again.
 */
#include "ToolbarBoard.h"

#include <QAction>

namespace {

const char *const kKindProperty = "toolKind";
constexpr int kSpaceWidth = 16;

} // namespace

ToolbarBoard::ToolbarBoard(QWidget *parent)
    : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

int ToolbarBoard::Count() const
{
    return int(actions().size());
}

void ToolbarBoard::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    QAction *action = actions().at(index);
    removeAction(action);
    // removeAction leaves the action alive, so it is deleted here.
    delete action;
}

QAction *ToolbarBoard::addSpacer(ToolButton::Kind kind)
{
    if (kind == ToolButton::Kind::Separator)
        return addSeparator();
    auto *gap = new QWidget(this);
    // A fixed space is kSpaceWidth pixels wide; a flexible one takes whatever width is left over.
    if (kind == ToolButton::Kind::FlexibleSpace)
        gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
        gap->setFixedWidth(kSpaceWidth);
    return addWidget(gap);
}

void ToolbarBoard::Append(const ToolButton &item)
{
    QAction *action = nullptr;
    if (item.isButton()) {
        action = addAction(item.Caption);
        action->setObjectName(item.Name);
        if (!item.Icon.isNull()) {
            action->setIcon(QIcon(item.Icon));
            // The toolbar has one icon size, so the last appended icon sets it for all buttons.
            setIconSize(item.Icon.size());
        }
        action->setCheckable(item.kind == ToolButton::Kind::ToggleButton);
        action->setChecked(item.Pushed);
        // The index is looked up at click time, so it stays right after earlier items are removed.
        connect(action, &QAction::triggered, this, [this, action] { emit Action(Item(int(actions().indexOf(action)))); });
    } else {
        action = addSpacer(item.kind);
    }
    action->setProperty(kKindProperty, int(item.kind));
}

ToolButton ToolbarBoard::Item(int index) const
{
    ToolButton item;
    if (index < 0 || index >= Count())
        return item;
    const QAction *action = actions().at(index);
    item.kind = ToolButton::Kind(action->property(kKindProperty).toInt());
    if (!item.isButton())
        return item;
    item.Caption = action->text();
    item.Name = action->objectName();
    // The icon comes back at the toolbar's present icon size.
    item.Icon = action->icon().pixmap(iconSize());
    item.Pushed = action->isChecked();
    return item;
}
