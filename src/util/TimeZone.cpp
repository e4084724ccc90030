#include "TimeZone.h"

#include "platform/BinaryStream.h"
#include "platform/Clock.h"
#include "util/PosixZoneRule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {

// Names of the database that are copies of other zones: the whole posix/ and
// right/ trees and a few files at its root.
const QStringList kSkippedRoots = {QStringLiteral("posix"), QStringLiteral("right")};
const QStringList kSkippedFiles = {QStringLiteral("localtime"), QStringLiteral("posixrules")};

// More than any rule at the end of a zone file takes.
constexpr qint64 kLongestFooter = 256;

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

// Reads a TZif file: the version-2 block when the file has a sound one (its
// times are 64-bit, and files built "slim" leave the version-1 block empty),
// else the version-1 block. Nothing is taken from a file that is not TZif or that
// ends before its counts say: the description stays empty.
void TimeZone::ReadLocalTime(const QString &file)
{
    BinaryStream in = BinaryStream::fromFile(file);
    std::optional<Block> block = readBlock(in, 4);
    if (block && block->version >= '2') {
        if (std::optional<Block> wide = readBlock(in, 8))
            block = std::move(wide);
    }
    if (!block)
        return;
    // Before the first transition the first type is in effect.
    int current = 0;
    for (qsizetype i = 0; i < block->times.size(); ++i) {
        if (ReadLocalTimeStart(double(block->times.at(i))))
            current = quint8(block->typeOfTime.at(i));
    }
    // After the last transition the file's rule holds: files built "slim"
    // list no transition that the rule gives.
    const bool afterLast = block->times.isEmpty() || block->times.last() + pDateStd <= pDateNow;
    if (const std::optional<PosixZoneRule> rule = PosixZoneRule::parse(block->footer); rule && afterLast) {
        const PosixZoneRule::Period period = rule->periodAt(qint64(pDateNow - pDateStd));
        TZOFFSETTO = offsetText(period.utoff);
        TZNAME = period.name;
        if (period.start)
            ReadLocalTimeStart(double(*period.start));
        return;
    }
    describeType(block->types.at(current), block->designations);
}

std::optional<TimeZone::Block> TimeZone::readBlock(BinaryStream &in, int timeSize)
{
    if (in.readBytes(4) != "TZif")
        return std::nullopt;
    Block block;
    const QByteArray header = in.readBytes(16); // version and reserved bytes
    block.version = header.isEmpty() ? '\0' : header.at(0);
    qint32 counts[6];
    for (qint32 &count : counts)
        count = in.readInt32();
    const auto [isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt] = counts;
    // Counts are checked against the bytes left before anything is allocated.
    const qint64 rest = qint64(timeSize + 1) * timecnt + 6LL * typecnt + charcnt + qint64(timeSize + 4) * leapcnt
        + isstdcnt + isutcnt;
    if (!in.ok() || timecnt < 0 || typecnt <= 0 || charcnt < 0 || leapcnt < 0 || isstdcnt < 0 || isutcnt < 0
        || in.bytesLeft() < rest)
        return std::nullopt;

    block.times.resize(timecnt);
    for (qint64 &time : block.times) {
        time = in.readInt32();
        if (timeSize == 8)
            time = (time << 32) | quint32(in.readInt32());
    }
    block.typeOfTime = in.readBytes(timecnt);
    block.types.resize(typecnt);
    for (TimeType &type : block.types) {
        type.utoff = in.readInt32();
        in.readUInt8(); // isdst
        type.desigidx = in.readUInt8();
    }
    block.designations = in.readBytes(charcnt);
    in.readBytes(qint64(timeSize + 4) * leapcnt + isstdcnt + isutcnt);
    if (!in.ok())
        return std::nullopt;
    if (timeSize == 8) {
        // "\n" rule "\n" closes the file.
        const QByteArray rest = in.readBytes(qMin<qint64>(in.bytesLeft(), kLongestFooter));
        const qsizetype end = rest.indexOf('\n', 1);
        if (rest.startsWith('\n') && end > 0)
            block.footer = rest.mid(1, end - 1);
    }
    for (char index : block.typeOfTime) {
        if (quint8(index) >= block.types.size())
            return std::nullopt;
    }
    return block;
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
