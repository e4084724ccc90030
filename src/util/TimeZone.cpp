#include "TimeZone.h"

#include "platform/BinaryStream.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {

// Names of the database that are copies of other zones: the whole posix/ and
// right/ trees and a few files at its root.
const QStringList kSkippedRoots = {QStringLiteral("posix"), QStringLiteral("right")};
const QStringList kSkippedFiles = {QStringLiteral("localtime"), QStringLiteral("posixrules")};

QString offsetText(qint32 utoff)
{
    const int minutes = std::abs(utoff) / 60;
    return QStringLiteral("%1%2%3")
        .arg(utoff < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TimeZone::TimeZone(const QString &zoneRoot, const QString &localTime)
    : m_zoneRoot(QDir::cleanPath(zoneRoot))
    , m_localTime(localTime)
{
}

bool TimeZone::GetZone()
{
    TZOFFSETFROM = QStringLiteral("+0000");
    GetTotalSeconds();
    GetLocalTime();
    if (followLocalLink())
        return isDescribed();
    if (pLocal.isEmpty())
        return false;
    loadAliases();
    return SearchList(m_zoneRoot) && isDescribed();
}

void TimeZone::z_GetZone(const QString &file)
{
    TZOFFSETFROM = QStringLiteral("+0000");
    GetTotalSeconds();
    TZID = zoneNameOf(file);
    ReadLocalTime(file);
}

void TimeZone::GetTotalSeconds()
{
    pDateNow = double(Clock::now().toSecsSinceEpoch());
    pDateStd = 0;
}

void TimeZone::GetLocalTime()
{
    QFile file(m_localTime);
    if (file.open(QIODevice::ReadOnly))
        pLocal = file.readAll();
}

// /etc/localtime is normally a link to the zone the user chose: its name is
// the zone's name, whatever other files share its content.
bool TimeZone::followLocalLink()
{
    const QFileInfo link(m_localTime);
    if (!link.isSymLink())
        return false;
    const QString target = QDir::cleanPath(link.symLinkTarget());
    if (!target.startsWith(m_zoneRoot + QLatin1Char('/')))
        return false;
    QString name = zoneNameOf(target);
    for (const QString &copies : kSkippedRoots) {
        if (name.startsWith(copies + QLatin1Char('/')))
            name = name.mid(copies.size() + 1);
    }
    TZID = name;
    ReadLocalTime(target);
    return true;
}

// Link names of the database's own source ("L target alias"), present where
// aliases are hard links rather than symbolic ones.
void TimeZone::loadAliases()
{
    m_aliases.clear();
    QFile source(m_zoneRoot + QStringLiteral("/tzdata.zi"));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!source.atEnd()) {
        const QList<QByteArray> fields = source.readLine().simplified().split(' ');
        if (fields.size() == 3 && fields.at(0) == "L")
            m_aliases.insert(QString::fromUtf8(fields.at(2)));
    }
}

bool TimeZone::isSkipped(const QString &path) const
{
    const QString name = zoneNameOf(path);
    const QString first = name.section(QLatin1Char('/'), 0, 0);
    if (kSkippedRoots.contains(first) || kSkippedFiles.contains(name))
        return true;
    return m_aliases.contains(name);
}

bool TimeZone::SearchList(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    // Symbolic links are aliases of the zone they point to.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (isSkipped(entry.filePath()))
            continue;
        if (entry.isDir() ? SearchList(entry.filePath()) : CompFile(entry.filePath()))
            return true;
    }
    return false;
}

bool TimeZone::CompFile(const QString &path)
{
    if (QFileInfo(path).size() != pLocal.size())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != pLocal)
        return false;
    TZID = zoneNameOf(path);
    ReadLocalTime(path);
    return true;
}

QString TimeZone::zoneNameOf(const QString &file) const
{
    return QDir(m_zoneRoot).relativeFilePath(file);
}

// Reads the version-1 block of a TZif file. Nothing is taken from a file that
// is not TZif or that ends before its counts say: the description stays empty.
void TimeZone::ReadLocalTime(const QString &file)
{
    BinaryStream in = BinaryStream::fromFile(file);
    if (in.readBytes(4) != "TZif")
        return;
    in.readBytes(16); // version and reserved bytes
    qint32 counts[6];
    for (qint32 &count : counts)
        count = in.readInt32();
    const qint32 timecnt = counts[3];
    const qint32 typecnt = counts[4];
    const qint32 charcnt = counts[5];
    // Counts are checked against the bytes left before anything is allocated.
    if (!in.ok() || timecnt < 0 || typecnt <= 0 || charcnt < 0
        || in.bytesLeft() < 5LL * timecnt + 6LL * typecnt + charcnt)
        return;

    QList<qint32> times(timecnt);
    for (qint32 &time : times)
        time = in.readInt32();
    const QByteArray typeOfTime = in.readBytes(timecnt);
    QList<TimeType> types(typecnt);
    for (TimeType &type : types) {
        type.utoff = in.readInt32();
        in.readUInt8(); // isdst
        type.desigidx = in.readUInt8();
    }
    const QByteArray designations = in.readBytes(charcnt);
    if (!in.ok())
        return;
    for (char index : typeOfTime) {
        if (quint8(index) >= types.size())
            return;
    }

    // Before the first transition the first type is in effect.
    int current = 0;
    for (qsizetype i = 0; i < times.size(); ++i) {
        if (ReadLocalTimeStart(times.at(i)))
            current = quint8(typeOfTime.at(i));
    }
    describeType(types.at(current), designations);
}

void TimeZone::describeType(const TimeType &type, const QByteArray &designations)
{
    if (type.desigidx >= designations.size())
        return;
    TZOFFSETTO = offsetText(type.utoff);
    const QByteArray rest = designations.mid(type.desigidx);
    const qsizetype end = rest.indexOf('\0');
    TZNAME = QString::fromLatin1(end < 0 ? rest : rest.left(end));
}

bool TimeZone::ReadLocalTimeStart(double t)
{
    if (t + pDateStd > pDateNow)
        return false;
    DTSTART = QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC).toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
    return true;
}
