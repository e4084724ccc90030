#pragma once

#include <QPixmap>
#include <QString>

// One item of a toolbar as the owner builds it: a push or toggle button with
// its caption, name and icon, or a spacer (separator, fixed space, flexible
// space) that carries only its kind.
struct ToolButton {
    enum class Kind { PushButton, ToggleButton, Separator, Space, FlexibleSpace };

    Kind kind = Kind::PushButton;
    QString Caption; // shown with the button; empty shows none
    QString Name;    // the button's identity for the owner's action handler
    QPixmap Icon;    // with its mask as alpha; null for none
    bool Pushed = false; // the state a toggle button shows

    bool isButton() const { return kind == Kind::PushButton || kind == Kind::ToggleButton; }
};
