// The card-base file "cbase": the card-base window's settings, holiday list
// and holiday marks, kept between runs. Nothing in it is scrambled.
#include "BoardDB.h"

#include "board/MemberStream.h"
#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "platform/FileMeta.h"

namespace {

const QByteArray kCbaseMarker = "cbase2";
// Only preferences 0..40 of pPref are stored in the file.
constexpr int kCbasePrefs = 41;

QString cbasePath()
{
    return AppPaths::preferenceFolder() + QStringLiteral("cbase");
}

} // namespace

bool BoardDB::SavePrefC()
{
    return SaveContentC(cbasePath());
}

bool BoardDB::SaveContentC(const QString &file)
{
    BinaryStream out;
    // The file holds the marker, 41 int32 preferences, the holiday row count, three strings per
    // row, the day map, then a 1 and the string of pPrefS2[1].
    out.writePString(kCbaseMarker);
    for (int i = 0; i < kCbasePrefs; ++i)
        out.writeInt32(pPref.value(i));
    const qint32 rows = holidayRowsToStore();
    out.writeInt32(rows);
    for (qint32 r = 0; r < rows; ++r)
        for (const QString &column : pHday[r])
            out.writePString(MemberStream::fitted(column.toUtf8()));
    pCflg.write(out, false);
    out.writeInt32(1);
    out.writePString(MemberStream::fitted(pPrefS2.value(1).toUtf8()));
    return out.saveToFile(file);
}

bool BoardDB::LoadCbase()
{
    const QString path = cbasePath();
    BinaryStream in = BinaryStream::fromFile(path);
    if (!in.ok())
        return false;
    // A file with another marker is still read, but its trailing string is skipped.
    const QByteArray marker = in.readPString();
    QList<qint32> prefs;
    for (int i = 0; i < kCbasePrefs; ++i)
        prefs.append(in.readInt32());
    // With 10 rows and fewer than 30 bytes left, the file is rejected before any row is read.
    const qint32 rows = in.readInt32();
    // Each row takes at least its three length bytes.
    if (!in.ok() || rows < 0 || rows > kMaxHolidayRows || qint64(rows) * 3 > in.bytesLeft())
        return false;
    QList<HolidayRow> table;
    for (qint32 r = 0; r < rows && in.ok(); ++r)
        table.append({QString::fromUtf8(in.readPString()), QString::fromUtf8(in.readPString()),
                      QString::fromUtf8(in.readPString())});
    DayMap map;
    if (!in.ok() || !map.read(in))
        return false;
    std::optional<QString> widths;
    if (marker == kCbaseMarker && in.readInt32() == 1) {
        const QByteArray text = in.readPString();
        if (in.ok())
            widths = QString::fromUtf8(text);
    }
    // Everything is parsed into locals first, so a failed read leaves the board as it was.
    for (int i = 0; i < kCbasePrefs; ++i)
        pPref[i] = prefs[i];
    pHmax = rows;
    // With no rows the old holiday list stays, even though pHmax becomes 0.
    if (rows > 0)
        pHday = table;
    pCflg = map;
    // Links read from the file are cleared, and only the other bits of each day word are kept.
    pCflg.clearLinks();
    if (widths)
        pPrefS2[1] = *widths;
    pDateC = FileMeta::created(path);
    return true;
}
