#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class BinaryStream;

// Finds the local time zone in the system's zone database and describes it in
// the terms of a calendar file's time-zone block: the zone's name, the UTC
// offset and abbreviation in effect now, and the start of that period.
//
// /etc/localtime is followed when it links into the database; otherwise the
// database is searched for a file with the same content (aliases and the
// posix/ and right/ copies left out, so the canonical name is found).
class TimeZone
{
public:
    static constexpr char kZoneRoot[] = "/usr/share/zoneinfo/";
    static constexpr char kLocalTime[] = "/etc/localtime";

    explicit TimeZone(const QString &zoneRoot = QString::fromLatin1(kZoneRoot),
                      const QString &localTime = QString::fromLatin1(kLocalTime));

    // The whole local zone file as read.
    QByteArray pLocal;
    // The zone's name below the database ("Asia/Tokyo").
    QString TZID;
    // UTC date and time of the last transition not after now: YYYYMMDDTHHMMSS.
    QString DTSTART;
    // The UTC offset in effect now: sign, hours and minutes ("+0900", "+0530").
    QString TZOFFSETTO;
    QString TZOFFSETFROM;
    // The abbreviation in effect now ("JST").
    QString TZNAME;
    // Now and 1970-01-01 00:00:00 UTC, as seconds on one UTC scale.
    double pDateNow = 0;
    double pDateStd = 0;

    // True when the local zone was found and fully described.
    bool GetZone();
    // Describes the given zone file without reading the local zone.
    void z_GetZone(const QString &file);

    bool SearchList(const QString &folder);
    void GetLocalTime();
    bool CompFile(const QString &file);
    void ReadLocalTime(const QString &file);
    // Takes a transition (seconds since 1970 UTC) as DTSTART when it is not
    // after now; true when it did.
    bool ReadLocalTimeStart(double t);
    void GetTotalSeconds();

private:
    struct TimeType {
        qint32 utoff = 0;
        quint8 desigidx = 0;
    };

    // One data block of a TZif file, with the header before it.
    struct Block {
        char version = 0; // '\0' for version 1, else '2', '3', ...
        QList<qint64> times;
        QByteArray typeOfTime;
        QList<TimeType> types;
        QByteArray designations;
        QByteArray footer; // the rule after the last transition; version 2 on
    };

    // Reads a header and its block, with times of timeSize bytes; nullopt
    // for a block that is damaged or ends early.
    static std::optional<Block> readBlock(BinaryStream &in, int timeSize);
    bool isDescribed() const { return !TZOFFSETTO.isEmpty() && !TZNAME.isEmpty(); }
    QString zoneNameOf(const QString &file) const;
    bool followLocalLink();
    void loadAliases();
    bool isSkipped(const QString &path) const;
    void describeType(const TimeType &type, const QByteArray &designations);

    QString m_zoneRoot;
    QString m_localTime;
    QSet<QString> m_aliases;
};
