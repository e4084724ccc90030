#pragma once

#include <QString>

// What the application, a window or a focused control implements to take part
// in the shared menu bar. Before a menu opens or a shortcut runs, every item is
// disabled and then the application, the front window and the focused control
// enable the items they serve, in this order. A chosen item goes to the focused
// control first, then to the front window, then to the application, until one
// of them handles it.
class MenuClient
{
public:
    virtual ~MenuClient() = default;

    // Enables (and may check or caption) the items this client serves now.
    virtual void Event_EnableMenuItems() {}

    // Runs the item's handler, named <item>_Action; true when handled.
    virtual bool handleMenuAction(const QString &item)
    {
        Q_UNUSED(item);
        return false;
    }
};
