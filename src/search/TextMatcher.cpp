#include "search/TextMatcher.h"

#include "shared/GlobalsStyle.h"

#include <QVarLengthArray>

#include <cstring>

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

} // namespace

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
    if (QStringView(needle).isValidUtf16() && !needle.contains(QChar::ReplacementCharacter)
        && !needle.contains(QChar::ByteOrderMark))
        m_needleUtf8 = needle.toUtf8();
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

bool TextMatcher::holdsInStyle(const QByteArray &style) const
{
    if (!mayMatchStyle(style))
        return false;
    if (!m_needleUtf8.isEmpty()) {
        // Within one run, the bytes hold the search text exactly when the
        // decoded run does: decoding gives each valid character from its own
        // bytes and resumes at the next lead byte after damaged ones.
        bool inOneRun = false;
        QVarLengthArray<char, 4096> joined;
        Globals::gStyleRunTexts(style, [&](QByteArrayView run) {
            inOneRun = run.indexOf(m_needleUtf8) >= 0;
            // A byte order mark that starts a run is not part of its text.
            if (run.startsWith(kByteOrderMark))
                run = run.sliced(kByteOrderMark.size());
            joined.append(run.data(), run.size());
            return !inOneRun;
        });
        if (inOneRun)
            return true;
        // Across runs the bytes miss only what the text misses; a text
        // whose runs join into the search text is decoded to be sure.
        if (QByteArrayView(joined.constData(), joined.size()).indexOf(m_needleUtf8) < 0)
            return false;
    }
    return contains(Globals::gStyleText(style));
}

bool TextMatcher::matchesStyle(const QByteArray &style, QString *plain) const
{
    if (!holdsInStyle(style))
        return false;
    *plain = Globals::gStyleText(style);
    return true;
}
