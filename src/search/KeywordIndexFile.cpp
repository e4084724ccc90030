/*
 * Turns keyword index tables into newline-separated text and reads them back. format writes the
 * header, the keyword count, the keywords, their starts, the pointer count, the pointers, the path
 * count and the paths, each on its own line. load reads the same sections in the same order
 * through LineReader. Its failures stick, so load checks them only once after every read, and it
 * then refuses trailing lines and tables that fail isConsistent. save hands the formatted bytes to
 * BinaryStream, and read keeps only the keywords.
 */
#include "search/KeywordIndexFile.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"

#include <QFile>

namespace {

// The lines of the file, read front to back; every read fails once the
// lines run out or a number is malformed, and the failure sticks.
class LineReader
{
public:
    // The array is held by reference, so it must outlive the reader; load keeps it in a local for
    // the reader's whole life.
    explicit LineReader(const QByteArray &data)
        : m_data(data)
    {
    }

    bool ok() const { return m_ok; }
    // Whether nothing but an empty last line is left.
    bool atEnd() const { return m_pos >= m_data.size(); }
    qsizetype bytesLeft() const { return m_data.size() - m_pos; }

    // Returns the next line without its LF and one trailing CR, and returns an empty view once
    // failed or at the end. A last line without LF runs to the data's end. For "a\r\nb", the first
    // call gives "a" with the position at 3, and the second gives "b" with the position at 5,
    // which atEnd treats as past the end.
    QByteArrayView line()
    {
        if (!m_ok || atEnd())
            return fail();
        qsizetype end = m_data.indexOf('\n', m_pos);
        if (end < 0)
            end = m_data.size();
        QByteArrayView text(m_data.constData() + m_pos, end - m_pos);
        m_pos = end + 1;
        return text.endsWith('\r') ? text.chopped(1) : text;
    }
    // On failure line() is empty, so this yields an empty text; the failure itself stays in m_ok.
    QString text() { return KeywordIndexFile::unescape(QString::fromUtf8(line())); }
    qint32 number()
    {
        const QByteArrayView digits = line();
        bool parsed = false;
        // toInt alone also accepts forms the writer never produces, such as a leading sign, and it
        // fails on values beyond qint32. The tests below reject any first character that is not a
        // digit, and they reject "07" while keeping "0".
        const qint32 value = digits.toInt(&parsed);
        // Only the form the writer uses: digits, no sign, no leading zero.
        if (!parsed || digits.isEmpty() || digits.front() < '0' || digits.front() > '9'
            || (digits.size() > 1 && digits.front() == '0')) {
            fail();
            return 0;
        }
        return value;
    }
    // A count of lines to follow, each at least one byte long with its end.
    qint32 count()
    {
        // Because number() accepts no sign, n is never negative.
        const qint32 n = number();
        // Each counted line takes at least one byte, so a count larger than the bytes left can
        // never be met. For example, a count of 1000 with 20 bytes left fails here, before any
        // loop runs.
        if (n > bytesLeft())
            fail();
        // Zero on failure makes the caller's loops run no times.
        return m_ok ? n : 0;
    }

private:
    QByteArrayView fail()
    {
        m_ok = false;
        return {};
    }

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

void appendLine(QByteArray &out, const QString &text)
{
    // Escaping keeps a line break inside a keyword or path from splitting its line.
    out += KeywordIndexFile::escape(text).toUtf8();
    out += '\n';
}

void appendLine(QByteArray &out, qint64 value)
{
    // This writes plain decimal, the only form number() reads back. Sizes arrive as qsizetype,
    // which is why this overload takes qint64.
    out += QByteArray::number(value);
    out += '\n';
}

} // namespace

QString KeywordIndexFile::path()
{
    // The file name is appended to the folder as it is, with no separator added here.
    return AppPaths::preferenceFolder() + fileName();
}

// Backslashes are doubled, so literal text is never read back as an escape. The two characters "\"
// and "n" become "\\n", which unescape reads as one backslash followed by a plain "n".
QString KeywordIndexFile::escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

QString KeywordIndexFile::unescape(const QString &line)
{
    // A line without a backslash has nothing to undo and is returned unchanged.
    if (!line.contains(QLatin1Char('\\')))
        return line;
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Past the end, next is a null QChar, so a trailing backslash falls through to the last
        // branch and is kept.
        const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
        if (line.at(i) != QLatin1Char('\\')) {
            out += line.at(i);
        } else if (next == QLatin1Char('\\')) {
            out += next;
            ++i;
        } else if (next == QLatin1Char('n') || next == QLatin1Char('r')) {
            out += QLatin1Char(next == QLatin1Char('n') ? '\n' : '\r');
            ++i;
        } else {
            // A backslash before anything else stands for itself.
            out += line.at(i);
        }
    }
    return out;
}

QByteArray KeywordIndexFile::format(const KeywordIndexTables &tables)
{
    QByteArray out;
    // The section order here must match the order in which load reads.
    appendLine(out, QStringLiteral("keyref"));
    appendLine(out, tables.keywords.size());
    for (const QString &keyword : tables.keywords)
        appendLine(out, keyword);
    // The starts have no count line of their own, because load reads as many as there are
    // keywords.
    for (const qint32 start : tables.starts)
        appendLine(out, start);
    appendLine(out, tables.pointers.size());
    for (const qint32 value : tables.pointers)
        appendLine(out, value);
    appendLine(out, tables.paths.size());
    for (const QString &path : tables.paths)
        appendLine(out, path);
    return out;
}

bool KeywordIndexFile::save(const QString &path, const KeywordIndexTables &tables)
{
    return BinaryStream(format(tables)).saveToFile(path);
}

std::optional<KeywordIndexTables> KeywordIndexFile::load(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives nullopt, just as a malformed one does.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    LineReader in(data);
    KeywordIndexTables tables;
    // The header's content is ignored, but an empty file fails here, and so does everything after
    // it.
    in.line();
    const qint32 d = in.count();
    for (qint32 i = 0; i < d && in.ok(); ++i)
        tables.keywords << in.text();
    for (qint32 i = 0; i < d && in.ok(); ++i)
        tables.starts << in.number();
    const qint32 n = in.count();
    for (qint32 i = 0; i < n && in.ok(); ++i)
        tables.pointers << in.number();
    const qint32 e = in.count();
    for (qint32 i = 0; i < e && in.ok(); ++i)
        tables.paths << in.text();
    // atEnd refuses lines after the paths, and isConsistent checks the starts and pointers against
    // each other and against the paths.
    if (!in.ok() || !in.atEnd() || !tables.isConsistent())
        return std::nullopt;
    return tables;
}

std::optional<QStringList> KeywordIndexFile::read(const QString &path)
{
    std::optional<KeywordIndexTables> tables = load(path);
    if (!tables)
        return std::nullopt;
    return std::move(tables->keywords);
}
