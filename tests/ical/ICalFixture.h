#pragma once

#include "ical/LineReader.h"
#include "platform/Clock.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "util/TimeZone.h"

#include <QFile>
#include <QString>

#include <ctime>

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

// The computer's zone set to a zone of the system's database while the
// object lives, as the program finds it at start-up: the process's TZ, and
// a link into the database in the place of /etc/localtime.
class MachineZone
{
public:
    MachineZone(const QString &folder, const QByteArray &zone)
        : m_saved(qgetenv("TZ"))
        , m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        const QString link = folder + QStringLiteral("localtime");
        QFile::remove(link);
        QFile::link(QString::fromLatin1(TimeZone::kZoneRoot) + QString::fromLatin1(zone), link);
        qputenv("TZ", zone);
        tzset();
        Globals::gGetSystemZone(link);
    }
    ~MachineZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    MachineZone(const MachineZone &) = delete;
    MachineZone &operator=(const MachineZone &) = delete;

private:
    QByteArray m_saved;
    bool m_wasSet;
};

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
