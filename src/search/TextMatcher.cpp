#include "search/TextMatcher.h"

#include "shared/GlobalsStyle.h"

#include <QByteArrayView>

TextMatcher::TextMatcher(const QString &needle)
    : m_needle(needle)
    , m_utf8(needle.toUtf8())
{
    for (qsizetype i = 0; i < needle.size();) {
        const qsizetype width = needle.at(i).isHighSurrogate() && i + 1 < needle.size() ? 2 : 1;
        const QByteArray character = needle.mid(i, width).toUtf8();
        if (!m_characters.contains(character))
            m_characters.append(character);
        i += width;
    }
}

bool TextMatcher::contains(const QString &text) const
{
    return !m_needle.isEmpty() && text.contains(m_needle, Qt::CaseSensitive);
}

bool TextMatcher::mayMatchStyle(const QByteArray &style) const
{
    if (m_needle.isEmpty())
        return false;
    if (style.contains(m_utf8))
        return true;
    for (const QByteArray &character : m_characters) {
        if (!style.contains(character))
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
