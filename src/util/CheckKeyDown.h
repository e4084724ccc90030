#pragma once

#include <QtGlobal>

#include <array>

// Which keys are held, in the terms of the Mac key map: one bit per virtual
// key code 0 to 127. A key event carries the only key state this platform
// offers, so the key map is made from the event's key and modifiers: Ctrl is
// Command, Alt is Option, Meta is Control.
namespace CheckKeyDown {

using KeyMap = std::array<quint8, 16>;

// Modifier bits of the held-key code.
inline constexpr qint32 kCommand = 512;
inline constexpr qint32 kControl = 1024;
inline constexpr qint32 kOption = 2048;
inline constexpr qint32 kShift = 4096;

// The Mac virtual key code of a Qt key (the keypad's keys when modifiers hold
// Qt::KeypadModifier), or -1 for a modifier key or a key with no code.
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The key map of a key event: its key, when it is an ordinary key, and the
// modifier keys it reports.
KeyMap keyMapOf(int qtKey, Qt::KeyboardModifiers modifiers);

// True when the key map holds virtual key code keyCode (0 to 127).
bool gCheckKeyDown(const KeyMap &keys, int keyCode);

// The one ordinary key held plus the modifier bits, or -1 when no ordinary
// key or more than one is held.
qint32 gGetKeyCode(const KeyMap &keys);
qint32 gGetKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace CheckKeyDown
