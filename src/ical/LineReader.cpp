/*
 * Splits the whole file into physical lines up front, then hands them out through a cursor;
 * readContentLine joins each line to its continuations and keeps their raw form in m_lastRaw.
 */
#include "LineReader.h"

LineReader::LineReader(const QByteArray &bytes)
    : m_lines(split(bytes))
{
}

QList<QByteArray> LineReader::split(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    // A byte-order mark is no part of the first line.
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (qsizetype i = start; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        // CR then LF is one line end, so A CR LF B gives two lines, not three.
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

bool LineReader::isContinuation(const QByteArray &line)
{
    return line.startsWith(' ') || line.startsWith('\t');
}

QByteArray LineReader::readLine()
{
    return atEnd() ? QByteArray() : m_lines.at(m_next++);
}

QByteArray LineReader::readContinuations()
{
    QByteArray joined;
    while (!atEnd() && isContinuation(m_lines.at(m_next))) {
        const QByteArray &line = m_lines.at(m_next++);
        // Only the one leading space or tab is dropped; any further spaces stay part of the value.
        joined += line.mid(1);
        m_lastRaw += QLatin1Char('\r') + QString::fromUtf8(line);
    }
    return joined;
}

QString LineReader::readContentLine()
{
    const QByteArray first = readLine();
    // m_lastRaw is reset before readContinuations() runs, since that call appends each
    // continuation to it.
    m_lastRaw = QString::fromUtf8(first);
    return QString::fromUtf8(first + readContinuations());
}
