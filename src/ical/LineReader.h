#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The lines of a calendar file, read one after the other. Lines may end in
// CRLF, LF or CR; a line end at the very end of the file starts no further
// line. Reading past the last line gives empty lines, and atEnd() stays true.
class LineReader
{
public:
    explicit LineReader(const QByteArray &bytes);

    // The physical lines of bytes, without their line ends.
    static QList<QByteArray> split(const QByteArray &bytes);
    // True for a physical line that continues the line before it (it starts
    // with a space or a tab).
    static bool isContinuation(const QByteArray &line);

    bool atEnd() const { return m_next >= m_lines.size(); }
    // The next physical line.
    QByteArray readLine();
    // The continuation lines that follow, each without its first space or
    // tab, joined; nothing when the next line is no continuation.
    QByteArray readContinuations();
    // The next content line: a physical line and its continuations, as text.
    QString readContentLine();
    // The physical lines of the last content line read, joined by CR.
    QString lastRaw() const { return m_lastRaw; }

private:
    QList<QByteArray> m_lines;
    qsizetype m_next = 0;
    QString m_lastRaw;
};
