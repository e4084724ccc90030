#pragma once

#include "ical/LineReader.h"
#include "platform/Clock.h"
#include "shared/Globals.h"

#include <QFile>
#include <QString>

// The state every calendar test starts from: the shared state reset, the
// clock fixed at 2008-03-05 10:15:30 UTC, and the computer's zone unknown.
inline void resetCalendarState()
{
    Globals::resetState();
    Clock::set(QDateTime(QDate(2008, 3, 5), QTime(10, 15, 30), Qt::UTC));
}

// The computer's zone found at start-up: Europe/Berlin in winter.
inline void useBerlinAsSystemZone()
{
    Globals::gTzflg = true;
    Globals::gTzid = QStringLiteral("Europe/Berlin");
    Globals::gTdtstart = QStringLiteral("20071028T010000");
    Globals::gTzoffsetto = QStringLiteral("+0100");
    Globals::gTzoffsetfrom = QStringLiteral("+0000");
    Globals::gTzonename = QStringLiteral("CET");
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The content lines of a calendar file, continuation lines joined.
inline QStringList contentLines(const QByteArray &bytes)
{
    LineReader in(bytes);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readContentLine();
    return lines;
}
