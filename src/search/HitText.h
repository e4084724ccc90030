#pragma once

#include <QByteArray>
#include <QString>

// The whole text of a search hit: a plain text, or a style string whose
// plain text is made only when it is asked for. A search of a long diary
// finds thousands of hits and the user reads a few of them.
class HitText
{
public:
    HitText() = default;
    HitText(const QString &plain) // NOLINT(google-explicit-constructor): a hit's text is a text
        : m_plain(plain)
    {
    }
    static HitText ofStyle(const QByteArray &style);

    QString toString() const;
    operator QString() const { return toString(); } // NOLINT(google-explicit-constructor)
    bool operator==(const QString &other) const { return toString() == other; }

private:
    QString m_plain;
    QByteArray m_style;
    bool m_styled = false;
};

Q_DECLARE_TYPEINFO(HitText, Q_RELOCATABLE_TYPE);
