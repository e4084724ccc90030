#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <utility>

// One card page: values under small integer keys, each key present or
// missing on its own. Numbers are qint32; the heading, dates, paths and
// keywords are QString; the body's style string (41) and older style data
// (42) are QByteArray.
//
// Every key has a fixed slot of its own type, so that a page is one flat
// value: a document of thousands of pages is read and copied without an
// allocation per key. A value inserted under a key is converted to the
// key's type.
class CardPage
{
public:
    enum Key : qint32 {
        Kind = 1, Category = 2, Created = 3, Modified = 4, Reserved5 = 5,
        Year = 11, Month = 12, Day = 13, Weekday = 14, Reserved15 = 15, Reserved16 = 16,
        Done = 17, Repeat = 18, Shift = 19, Notice = 20, Reserved21 = 21, Forward = 22,
        Pause = 23, Reminder = 31, OpenWith = 35, Link = 36, Body = 41, BodyStyle = 42,
        Heading = 43, NoteLeft = 51, NoteTop = 52, NoteWidth = 53, NoteHeight = 54,
        NoteColor1 = 55, NoteColor2 = 56, KeywordCount = 61, FirstKeyword = 62,
    };

    bool contains(qint32 key) const
    {
        if (key >= FirstKeyword)
            return key - FirstKeyword < m_keywords.size() && m_keywords[key - FirstKeyword].has_value();
        return key >= 0 && (m_present & bit(key));
    }
    bool isEmpty() const { return m_present == 0 && m_keywords.isEmpty(); }
    // The keys the page holds, in ascending order.
    QList<qint32> keys() const
    {
        QList<qint32> present;
        for (qint32 key = 0; key < kFixedKeys; ++key) {
            if (m_present & bit(key))
                present.append(key);
        }
        for (qsizetype i = 0; i < m_keywords.size(); ++i) {
            if (m_keywords[i])
                present.append(FirstKeyword + qint32(i));
        }
        return present;
    }

    // The value under key in its own type; invalid when the key is missing.
    QVariant value(qint32 key) const
    {
        if (!contains(key))
            return {};
        switch (typeOf(key)) {
        case Type::Number:
            return m_numbers[key];
        case Type::Text:
            return text(key);
        case Type::Bytes:
            return m_bytes[bytesSlot(key)];
        }
        return {};
    }
    // The number under key, 0 when it is missing.
    qint32 num(qint32 key) const
    {
        if (typeOf(key) == Type::Number)
            return contains(key) ? m_numbers[key] : 0;
        return value(key).toInt();
    }
    QString text(qint32 key) const
    {
        if (typeOf(key) != Type::Text || !contains(key))
            return value(key).toString();
        return key >= FirstKeyword ? *m_keywords[key - FirstKeyword] : m_texts[textSlot(key)];
    }
    QByteArray bytes(qint32 key) const
    {
        if (typeOf(key) == Type::Bytes)
            return m_bytes[bytesSlot(key)];
        return value(key).toByteArray();
    }

    void insert(qint32 key, qint32 number)
    {
        if (typeOf(key) != Type::Number)
            return insert(key, QVariant(number));
        if (key < 0)
            return;
        m_numbers[key] = number;
        m_present |= bit(key);
    }
    // Texts and bytes are taken by value, so that a value made for the page
    // moves into its slot.
    void insert(qint32 key, QString text)
    {
        if (typeOf(key) != Type::Text)
            return insert(key, QVariant(text));
        if (key >= FirstKeyword) {
            const qsizetype index = key - FirstKeyword;
            if (index < m_keywords.size()) {
                m_keywords[index] = std::move(text);
                return;
            }
            // Appending grows the list ahead; a keyword beyond the next
            // leaves the keys between missing.
            m_keywords.resize(index);
            m_keywords.append(std::move(text));
            return;
        }
        m_texts[textSlot(key)] = std::move(text);
        m_present |= bit(key);
    }
    void insert(qint32 key, QByteArray bytes)
    {
        if (typeOf(key) != Type::Bytes)
            return insert(key, QVariant(bytes));
        m_bytes[bytesSlot(key)] = std::move(bytes);
        m_present |= bit(key);
    }
    void insert(qint32 key, const QVariant &value)
    {
        switch (typeOf(key)) {
        case Type::Number:
            return insert(key, value.toInt());
        case Type::Text:
            return insert(key, value.toString());
        case Type::Bytes:
            return insert(key, value.toByteArray());
        }
    }

    // Makes room for count keywords at once, so that a page being read
    // takes its keyword list in one allocation.
    void reserveKeywords(qsizetype count) { m_keywords.reserve(count); }

    void remove(qint32 key)
    {
        if (!contains(key))
            return;
        if (key >= FirstKeyword) {
            m_keywords[key - FirstKeyword].reset();
            while (!m_keywords.isEmpty() && !m_keywords.last())
                m_keywords.removeLast();
            return;
        }
        // The slot goes back to its empty value, so that equal pages
        // compare equal whatever they held before.
        switch (typeOf(key)) {
        case Type::Number:
            m_numbers[key] = 0;
            break;
        case Type::Text:
            m_texts[textSlot(key)] = QString();
            break;
        case Type::Bytes:
            m_bytes[bytesSlot(key)] = QByteArray();
            break;
        }
        m_present &= ~bit(key);
    }

    bool operator==(const CardPage &other) const = default;

private:
    enum class Type { Number, Text, Bytes };

    // Keys 0 to 61 are marked in one 64-bit mask; the keywords from 62 on
    // are present when their slot holds a value.
    static constexpr int kFixedKeys = FirstKeyword;
    static_assert(kFixedKeys <= 64);

    static constexpr quint64 bit(qint32 key) { return quint64(1) << key; }
    // Negative keys name nothing: they count as numbers, are never
    // present, and inserting one changes nothing.
    static constexpr Type typeOf(qint32 key)
    {
        switch (key) {
        case Created:
        case Modified:
        case OpenWith:
        case Link:
        case Heading:
            return Type::Text;
        case Body:
        case BodyStyle:
            return Type::Bytes;
        default:
            return key >= FirstKeyword ? Type::Text : Type::Number;
        }
    }
    static constexpr int textSlot(qint32 key)
    {
        switch (key) {
        case Created:
            return 0;
        case Modified:
            return 1;
        case OpenWith:
            return 2;
        case Link:
            return 3;
        default:
            return 4; // Heading
        }
    }
    static constexpr int bytesSlot(qint32 key) { return key == Body ? 0 : 1; }

    quint64 m_present = 0;
    std::array<qint32, kFixedKeys> m_numbers {};
    std::array<QString, 5> m_texts;
    std::array<QByteArray, 2> m_bytes;
    QList<std::optional<QString>> m_keywords;
};
