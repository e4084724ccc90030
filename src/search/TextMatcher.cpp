#include "search/TextMatcher.h"

#include "shared/GlobalsStyle.h"

#include <cstring>

TextMatcher::TextMatcher(const QString &needle)
    : m_needle(needle)
{
    for (qsizetype i = 0; i < needle.size();) {
        const qsizetype width = needle.at(i).isHighSurrogate() && i + 1 < needle.size() ? 2 : 1;
        const QByteArray character = needle.mid(i, width).toUtf8();
        if (!m_characters.contains(character))
            m_characters.append(character);
        i += width;
    }
}

bool TextMatcher::holdsCharacter(const QByteArray &bytes, const QByteArray &character)
{
    // Japanese characters share their lead byte, so the scan looks for the
    // last byte, which varies most, with the C library's vectorised memchr,
    // and compares the bytes before it only where that byte is found.
    const qsizetype before = character.size() - 1;
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    for (const char *at = begin + before; at < end;) {
        at = static_cast<const char *>(std::memchr(at, character.back(), size_t(end - at)));
        if (!at)
            return false;
        if (std::memcmp(at - before, character.constData(), size_t(before)) == 0)
            return true;
        ++at;
    }
    return false;
}

bool TextMatcher::contains(const QString &text) const
{
    return !m_needle.isEmpty() && text.contains(m_needle, Qt::CaseSensitive);
}

bool TextMatcher::mayMatchStyle(const QByteArray &style) const
{
    if (m_needle.isEmpty())
        return false;
    for (const QByteArray &character : m_characters) {
        if (!holdsCharacter(style, character))
            return false;
    }
    return true;
}

bool TextMatcher::matchesStyle(const QByteArray &style, QString *plain) const
{
    if (!mayMatchStyle(style))
        return false;
    *plain = Globals::gStyleText(style);
    return contains(*plain);
}
