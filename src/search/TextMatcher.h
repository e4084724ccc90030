#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The test of the find window: a text matches when it holds the search text
// as it was typed, character for character (letter case and width count).
// Stored texts are UTF-8, so before a style string is decoded its bytes are
// tested: a run never splits a character, so every character of the search
// text must appear among the bytes of a text that can match.
class TextMatcher
{
public:
    explicit TextMatcher(const QString &needle);

    const QString &needle() const { return m_needle; }
    bool contains(const QString &text) const;
    // Whether the style string may hold the search text; false only when
    // it cannot.
    bool mayMatchStyle(const QByteArray &style) const;
    // Whether the plain text of a style string holds the search text; its
    // bytes are compared, and decoded only where that cannot decide.
    bool holdsInStyle(const QByteArray &style) const;
    // The plain text of a style string when it holds the search text.
    bool matchesStyle(const QByteArray &style, QString *plain) const;

private:
    static bool holdsCharacter(const QByteArray &bytes, const QByteArray &character);

    QString m_needle;
    // The search text in UTF-8; empty when it holds a character whose bytes
    // would not compare as its text does (a lone surrogate, the replacement
    // character that decoding puts for damaged bytes, a byte order mark).
    QByteArray m_needleUtf8;
    // Each different character of the search text, in UTF-8.
    QList<QByteArray> m_characters;
};
