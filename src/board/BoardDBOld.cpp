// Boards of the older single-file format ("Bord"): the data fork holds the
// settings, holidays, day map and records in Shift-JIS; the resource fork
// the records' style runs and the window's frame.
#include "BoardDB.h"

#include "board/BoardHost.h"
#include "board/MemberStream.h"
#include "board/ResourceFork.h"
#include "platform/FileMeta.h"
#include "shared/DebugConsoleModule.h"
#include "shared/Globals.h"
#include "util/Enigma.h"
#include "util/TextEnco.h"

namespace {

// Record i's style resource has the id kStyleIdBase + i.
constexpr int kStyleIdBase = 1128;

QByteArray fromShiftJis(const QByteArray &bytes)
{
    return TextEnco::gEncText(bytes, QStringLiteral("Shift-JIS"), QStringLiteral("UTF-8"));
}

QString textFromShiftJis(const QByteArray &bytes)
{
    return QString::fromUtf8(fromShiftJis(bytes));
}

} // namespace

// Returns 1 when the file cannot be read whole, 2 when its first header field is not "board", 3
// when a record has a tag while Globals::gTagFlg is off, and 0 otherwise. loadFile accepts both 0
// and 3.
qint32 BoardDB::LoadOldBoard(bool withStyles)
{
    pDoc = pIdxPath;
    MemberStream in(BinaryStream::fromFile(pIdxPath).data());
    // The header's fields are colon-separated: field 0 names the kind, and field 3 "enigma" marks
    // scrambled texts.
    const QList<QByteArray> header = in.readString().split(':');
    if (!in.ok())
        return 1;
    if (header.value(0) != "board")
        return 2;
    // Read into a copy, so that a damaged file leaves this board as it was.
    BoardDB old = *this;
    qint32 result = 0;
    old.pPass = textFromShiftJis(in.readString());
    // Settings past the board's table are still read, which keeps the stream in step.
    const qint32 prefs = in.readCount(1000);
    for (qint32 i = 0; i < prefs && in.ok(); ++i) {
        const qint32 value = in.readNumber();
        if (i < old.pPref.size())
            old.pPref[i] = value;
    }
    // A string table follows only when more than 50 settings were stored.
    if (prefs > 50) {
        const qint32 strings = in.readCount(1000);
        for (qint32 i = 0; i < strings && in.ok(); ++i) {
            const QString value = textFromShiftJis(in.readString());
            if (i < old.pPrefS.size())
                old.pPrefS[i] = value;
        }
    }
    const qint32 rows = in.readCount(kMaxHolidayRows);
    old.pHmax = rows;
    if (rows > 0)
        old.pHday.resize(rows);
    for (qint32 r = 0; r < rows && in.ok(); ++r)
        for (QString &column : old.pHday[r])
            column = textFromShiftJis(in.readString());
    if (!in.ok() || !old.pCflg.read(in.binary()))
        return 1;
    const qint32 records = in.readCount(kMaxRecords);
    // Each record needs at least five bytes, so a count the rest of the file cannot hold is
    // refused before the array grows.
    if (records < 0 || qint64(records) * 5 > in.binary().bytesLeft())
        return 1;
    old.pRIcnt = records + 1;
    if (records > 0)
        old.pRItem.resize(records + 1);
    for (qint32 i = 1; i <= records; ++i) {
        if (!readRecord(in, textFromShiftJis, &old.pRItem[i]))
            return 1;
        if (!Globals::gTagFlg && !old.pRItem[i].tag.isEmpty())
            result = 3;
    }
    // Texts are decoded as raw bytes, before any Shift-JIS conversion.
    for (qint32 i = 1; i <= records; ++i) {
        DayRecord &r = old.pRItem[i];
        if (header.value(3) == "enigma")
            r.text = Enigma::nDecode(r.text, Enigma::kDocumentKey);
    }
    old.pDateC = FileMeta::created(pIdxPath);
    // With styles, takeOldStyles converts each text together with its style; without them, the
    // texts are only converted.
    if (withStyles) {
        if (!old.takeOldStyles(pIdxPath))
            return 1;
    } else {
        for (qint32 i = 1; i <= records; ++i)
            old.pRItem[i].text = fromShiftJis(old.pRItem[i].text);
    }
    old.repairLoadedLinks();
    old.pOld = true;
    *this = old;
    return result;
}

// A damaged resource fork fails the load, while a missing one does not. Every record first gets
// pStyleInit. With "styl" resources each record takes its own (empty if absent) and pPref[48]
// becomes 1. A fork without them sets pPref[48] from setting 49, and clears all styles when that
// gives 0.
bool BoardDB::takeOldStyles(const QString &path)
{
    bool damaged = false;
    const std::optional<ResourceFork> fork = ResourceFork::forFile(path, &damaged);
    if (damaged)
        return false;
    const qint32 end = recordEnd();
    for (qint32 i = 1; i < end; ++i)
        pRItem[i].styleData = pStyleInit;
    if (fork && fork->hasType("styl")) {
        for (qint32 i = 1; i < end; ++i)
            pRItem[i].styleData = fork->resource("styl", qint16(kStyleIdBase + i)).value_or(QByteArray());
        pPref[48] = 1;
    } else if (fork) {
        pPref[48] = pPref.value(49) == 1 ? 1 : 0;
        if (pPref[48] == 0)
            for (qint32 i = 1; i < end; ++i)
                pRItem[i].styleData.clear();
    }
    if (fork && fork->hasType("WPos")) {
        // Resource 128 fills frame settings 1 to 4. Resource 129 fills separators 5 and 6 and is
        // passed on to an open window.
        const QList<qint32> frame = fork->numbers("WPos", 128);
        for (int i = 0; i < 4 && i < frame.size(); ++i)
            pPref2[1 + i] = frame[i];
        const QList<qint32> separators = fork->numbers("WPos", 129);
        if (!separators.isEmpty()) {
            pPref2[5] = separators.value(0);
            pPref2[6] = separators.value(1);
            if (pBwin)
                pBwin->setSeparators(pPref2[5], pPref2[6]);
        }
    } else if (fork) {
        DebugConsoleModule::TRACE(QStringLiteral("no WPos resource"));
    }
    // Runs last, once each record's style data is settled.
    for (qint32 i = 1; i < end; ++i)
        pRItem[i].text = LoadOldBoardStyl(pRItem[i].text, pRItem[i].styleData);
    return true;
}
