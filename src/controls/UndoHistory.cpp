/*
 * Works the history as two parallel lists, contents and carets, with the current index, the redo
 * limit and the two flags; key presses open entries and set the flags, set fills them, and the
 * step methods walk the index over placeholders.
 */
#include "UndoHistory.h"

namespace {

constexpr qint32 kReturnKey = 36;      // Return with no modifier held
constexpr qint32 kModifierFirst = 512; // Command
constexpr qint32 kModifierLast = 4095; // every modifier held without Shift
constexpr qint32 kOptionFirst = 2048;  // Option alone with key codes 0 to 95
constexpr qint32 kOptionTypingLast = 2143;
constexpr qint32 kRedoShortcut = 4614; // Shift, Command and Z
constexpr ushort kCarriageReturn = 13;
const QString kIdeographicSpace = QStringLiteral("\u3000");

} // namespace

UndoHistory::UndoHistory()
    : m_strings{QByteArray()}
    , m_carets{0}
{
}

bool UndoHistory::isSnapshot(qint32 entry) const
{
    return entry >= 0 && entry < count() && m_carets.at(entry) != kPlaceholderCaret;
}

void UndoHistory::append()
{
    ++m_index;
    m_strings.append(QByteArray());
    m_carets.append(kPlaceholderCaret);
}

void UndoHistory::set(const std::optional<QByteArray> &content, qint32 caret)
{
    if (content) {
        // After clear the index is 0 with no entries, so the first snapshot is appended.
        if (m_index >= count()) {
            m_strings.append(*content);
            m_carets.append(caret);
        } else {
            m_strings[m_index] = *content;
            m_carets[m_index] = caret;
        }
    }
    m_enable = false;
    m_enableJ = false;
    m_limit = m_index;
}

void UndoHistory::clear()
{
    m_strings.clear();
    m_carets.clear();
    m_index = 0;
}

bool UndoHistory::keyDown(qint32 heldKeyCode, bool roman, const QString &key)
{
    m_enable = roman;
    const bool carriageReturn = !key.isEmpty() && key.at(0).unicode() == kCarriageReturn;
    // Return whose text is not a carriage return is the input method's commit key.
    if (heldKeyCode == kReturnKey && !carriageReturn) {
        commit();
        return false;
    }
    // Option with key codes 0 to 95 counts as typing; for example 2048 + 5 is typing, while 512 +
    // 5 is a shortcut.
    const bool shortcut = heldKeyCode >= kModifierFirst && heldKeyCode <= kModifierLast
        && !(heldKeyCode >= kOptionFirst && heldKeyCode <= kOptionTypingLast);
    // The redo shortcut lies above kModifierLast, so it needs its own test.
    if (shortcut || heldKeyCode == kRedoShortcut) {
        m_enable = false;
        return false;
    }
    if (roman) {
        append();
    } else if (key == kIdeographicSpace) {
        // An ideographic space opens an entry and arms it, as Roman typing does.
        append();
        m_enable = true;
    } else if (!m_enableJ) {
        // While composing, only the first key opens an entry; later keys fill the same one.
        append();
        m_enableJ = true;
    }
    return true;
}

void UndoHistory::commit()
{
    m_enable = true;
    m_enableJ = false;
}

UndoHistory::Recording UndoHistory::recordingFor(bool hasSelection) const
{
    if (hasSelection)
        return Recording::NewEntry;
    return m_enable ? Recording::CurrentEntry : Recording::Nothing;
}

std::optional<qint32> UndoHistory::stepBack()
{
    do {
        --m_index;
    } while (m_index >= 0 && !isSnapshot(m_index));
    // Nothing earlier is a snapshot: the index goes back to 0 and nothing is restored.
    if (m_index < 0) {
        m_index = 0;
        return std::nullopt;
    }
    return m_index;
}

std::optional<qint32> UndoHistory::stepForward()
{
    do {
        ++m_index;
    } while (m_index < count() && !isSnapshot(m_index));
    if (m_index > m_limit)
        return std::nullopt;
    // Walked past the last entry: the index returns to it.
    if (m_index >= count()) {
        m_index = count() - 1;
        return std::nullopt;
    }
    return m_index;
}
