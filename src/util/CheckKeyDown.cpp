/*
 * Turns a Qt key event into a Mac-style key map and a held-key code. virtualKeyCode maps the Qt
 * key to a Mac virtual key code through two tables. It prefers the keypad table when the event
 * carries the keypad modifier. keyMapOf sets that key's bit and the bits of the modifier keys the
 * event reports. gGetKeyCode then scans the map, adding a fixed bit for each modifier plus the
 * code of the ordinary key. It gives -1 unless exactly one ordinary key is set.
 */
#include "CheckKeyDown.h"

#include <utility>

namespace CheckKeyDown {

namespace {

// Virtual key codes of the modifier keys; gGetKeyCode never counts these as the ordinary key.
constexpr int kCommandKey = 55;
constexpr int kShiftKey = 56;
constexpr int kCapsLockKey = 57;
constexpr int kOptionKey = 58;
constexpr int kControlKey = 59;
constexpr int kFunctionKey = 63;

// Qt keys and the Mac virtual key codes of the same keys (ANSI layout, with
// the Japanese keyboard's yen, eisu and kana keys). Shifted symbols share the
// code of their key.
constexpr std::pair<int, int> kKeys[] = {
    {Qt::Key_A, 0}, {Qt::Key_S, 1}, {Qt::Key_D, 2}, {Qt::Key_F, 3}, {Qt::Key_H, 4}, {Qt::Key_G, 5},
    {Qt::Key_Z, 6}, {Qt::Key_X, 7}, {Qt::Key_C, 8}, {Qt::Key_V, 9}, {Qt::Key_B, 11}, {Qt::Key_Q, 12},
    {Qt::Key_W, 13}, {Qt::Key_E, 14}, {Qt::Key_R, 15}, {Qt::Key_Y, 16}, {Qt::Key_T, 17},
    {Qt::Key_1, 18}, {Qt::Key_Exclam, 18}, {Qt::Key_2, 19}, {Qt::Key_At, 19}, {Qt::Key_3, 20},
    {Qt::Key_NumberSign, 20}, {Qt::Key_4, 21}, {Qt::Key_Dollar, 21}, {Qt::Key_6, 22},
    {Qt::Key_AsciiCircum, 22}, {Qt::Key_5, 23}, {Qt::Key_Percent, 23}, {Qt::Key_Equal, 24},
    {Qt::Key_Plus, 24}, {Qt::Key_9, 25}, {Qt::Key_ParenLeft, 25}, {Qt::Key_7, 26}, {Qt::Key_Ampersand, 26},
    {Qt::Key_Minus, 27}, {Qt::Key_Underscore, 27}, {Qt::Key_8, 28}, {Qt::Key_Asterisk, 28}, {Qt::Key_0, 29},
    {Qt::Key_ParenRight, 29}, {Qt::Key_BracketRight, 30}, {Qt::Key_BraceRight, 30}, {Qt::Key_O, 31},
    {Qt::Key_U, 32}, {Qt::Key_BracketLeft, 33}, {Qt::Key_BraceLeft, 33}, {Qt::Key_I, 34}, {Qt::Key_P, 35},
    {Qt::Key_Return, 36}, {Qt::Key_L, 37}, {Qt::Key_J, 38}, {Qt::Key_Apostrophe, 39},
    {Qt::Key_QuoteDbl, 39}, {Qt::Key_K, 40}, {Qt::Key_Semicolon, 41}, {Qt::Key_Colon, 41},
    {Qt::Key_Backslash, 42}, {Qt::Key_Bar, 42}, {Qt::Key_Comma, 43}, {Qt::Key_Less, 43},
    {Qt::Key_Slash, 44}, {Qt::Key_Question, 44}, {Qt::Key_N, 45}, {Qt::Key_M, 46}, {Qt::Key_Period, 47},
    {Qt::Key_Greater, 47}, {Qt::Key_Tab, 48}, {Qt::Key_Backtab, 48}, {Qt::Key_Space, 49},
    {Qt::Key_QuoteLeft, 50}, {Qt::Key_AsciiTilde, 50}, {Qt::Key_Backspace, 51}, {Qt::Key_Escape, 53},
    {Qt::Key_Clear, 71}, {Qt::Key_Enter, 76}, {Qt::Key_yen, 93}, {Qt::Key_F5, 96}, {Qt::Key_F6, 97},
    {Qt::Key_F7, 98}, {Qt::Key_F3, 99}, {Qt::Key_F8, 100}, {Qt::Key_F9, 101}, {Qt::Key_Muhenkan, 102},
    {Qt::Key_Eisu_toggle, 102}, {Qt::Key_F11, 103}, {Qt::Key_Henkan, 104}, {Qt::Key_Hiragana_Katakana, 104},
    {Qt::Key_F13, 105}, {Qt::Key_F14, 107}, {Qt::Key_F10, 109}, {Qt::Key_F12, 111}, {Qt::Key_F15, 113},
    {Qt::Key_Help, 114}, {Qt::Key_Insert, 114}, {Qt::Key_Home, 115}, {Qt::Key_PageUp, 116},
    {Qt::Key_Delete, 117}, {Qt::Key_F4, 118}, {Qt::Key_End, 119}, {Qt::Key_F2, 120},
    {Qt::Key_PageDown, 121}, {Qt::Key_F1, 122}, {Qt::Key_Left, 123}, {Qt::Key_Right, 124},
    {Qt::Key_Down, 125}, {Qt::Key_Up, 126},
};

// Searched only when the keypad modifier is present, so keypad digits and operators get their own
// codes. A key missing here falls back to kKeys: keypad Enter is found there as Key_Enter, code
// 76.
constexpr std::pair<int, int> kKeypadKeys[] = {
    {Qt::Key_Period, 65}, {Qt::Key_Asterisk, 67}, {Qt::Key_Plus, 69}, {Qt::Key_Slash, 75},
    {Qt::Key_Minus, 78}, {Qt::Key_Equal, 81}, {Qt::Key_0, 82}, {Qt::Key_1, 83}, {Qt::Key_2, 84},
    {Qt::Key_3, 85}, {Qt::Key_4, 86}, {Qt::Key_5, 87}, {Qt::Key_6, 88}, {Qt::Key_7, 89},
    {Qt::Key_8, 91}, {Qt::Key_9, 92},
};

template <std::size_t N>
int lookUp(const std::pair<int, int> (&table)[N], int qtKey)
{
    // Returns the code of the first entry with that Qt key, or -1 when there is none. Several Qt
    // keys may share one code.
    for (const auto &[key, code] : table) {
        if (key == qtKey)
            return code;
    }
    return -1;
}

void hold(KeyMap &keys, int keyCode)
{
    // The bit sits in byte keyCode / 8 at position keyCode % 8, so code 55 (Command) sets bit 7 of
    // byte 6. No range check is made here: callers pass only codes from the tables and the
    // modifier constants.
    keys[std::size_t(keyCode / 8)] |= quint8(1u << (keyCode % 8));
}

} // namespace

int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        const int code = lookUp(kKeypadKeys, qtKey);
        if (code >= 0)
            return code;
    }
    return lookUp(kKeys, qtKey);
}

KeyMap keyMapOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    KeyMap keys {};
    const int code = virtualKeyCode(qtKey, modifiers);
    if (code >= 0)
        hold(keys, code);
    // Caps Lock and Function are never set from an event, since no modifier flag is mapped to them
    // here.
    const std::pair<Qt::KeyboardModifier, int> modifierKeys[] = {
        {Qt::ControlModifier, kCommandKey},
        {Qt::ShiftModifier, kShiftKey},
        {Qt::AltModifier, kOptionKey},
        {Qt::MetaModifier, kControlKey},
    };
    for (const auto &[modifier, keyCode] : modifierKeys) {
        if (modifiers & modifier)
            hold(keys, keyCode);
    }
    return keys;
}

bool gCheckKeyDown(const KeyMap &keys, int keyCode)
{
    // Codes outside the map's 128 bits count as not held, rather than reading past the array.
    if (keyCode < 0 || keyCode > 127)
        return false;
    return keys[std::size_t(keyCode / 8)] & (1u << (keyCode % 8));
}

qint32 gGetKeyCode(const KeyMap &keys)
{
    int count = 0;
    qint32 sum = 0;
    // Code 127 is never scanned, so it can never become the ordinary key.
    for (int k = 0; k <= 126; ++k) {
        if (!gCheckKeyDown(keys, k))
            continue;
        switch (k) {
        case kCommandKey:
            sum += kCommand;
            break;
        case kControlKey:
            sum += kControl;
            break;
        case kOptionKey:
            sum += kOption;
            break;
        case kShiftKey:
            sum += kShift;
            break;
        // Caps Lock and Function are ignored: they neither count as a key nor add a bit.
        case kCapsLockKey:
        case kFunctionKey:
            break;
        default:
            ++count;
            sum += k;
        }
    }
    // Command with A (code 0) gives 512 + 0 = 512, and Shift with 1 (code 18) gives 4096 + 18 =
    // 4114. Two ordinary keys, or modifiers alone, give -1.
    return count == 1 ? sum : -1;
}

qint32 gGetKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // keyMapOf sets at most one ordinary key, so this is -1 only when the event's key has no
    // virtual key code.
    return gGetKeyCode(keyMapOf(qtKey, modifiers));
}

} // namespace CheckKeyDown
