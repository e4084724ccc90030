// The small members of a board document: "header", "pref", "pref2", "hday"
// and "pref3", each a run of scrambled counted strings.
#include "BoardDB.h"

#include "board/DocumentHeader.h"
#include "board/MemberStream.h"
#include "shared/Globals.h"

namespace {

// No settings table of a document is longer; a larger count is damage.
constexpr qint32 kMaxSettings = 1000;
// As many as a transfer list can hold.
constexpr qint32 kMaxPostings = 100000;

// A count followed by that many numbers, with the count capped at kMaxSettings.
QList<qint32> readNumbers(MemberStream &in)
{
    return in.readNumbers(kMaxSettings);
}

// Stops early once the stream fails, so the caller must still check in.ok().
QStringList readTexts(MemberStream &in)
{
    const qint32 count = in.readCount(kMaxSettings);
    QStringList values;
    for (qint32 i = 0; i < count && in.ok(); ++i)
        values.append(in.readText());
    return values;
}

// The last index a settings table writes: its element 0, kept within the table.
qint32 lastIndex(qint32 stored, qsizetype size)
{
    // For example, a stored 25 in a table of 21 gives 20, and a stored -3 gives 0.
    return qBound<qint32>(0, stored, qint32(size) - 1);
}

// The settings of a new board, what a loaded table lacks falls back on.
const BoardDB &defaultSettings()
{
    // Built once, on first use, from a board given the new-board settings.
    static const BoardDB board = [] {
        BoardDB b;
        b.InitPref();
        b.InitPref2();
        b.InitPref3();
        return b;
    }();
    return board;
}

// A loaded settings table, never shorter than the board's own: the entries
// the document lacks keep their defaults.
template<typename List>
List padded(List loaded, const List &defaults)
{
    // For example, 5 loaded entries against 8 defaults gain defaults 5 to 7; a longer loaded list
    // is kept whole.
    for (qsizetype i = loaded.size(); i < defaults.size(); ++i)
        loaded.append(defaults[i]);
    return loaded;
}

void writeTexts(MemberStream &out, const QStringList &values)
{
    // Element 0's text gives the last index written. For ["3","a","b","c","d"] the count is 4 and
    // entries 0 to 3 are written, leaving out "d". An empty list writes count 0.
    const qint32 stored = values.isEmpty() ? -1 : DecimalText::leadingNumber(values[0].toUtf8());
    const qint32 last = values.isEmpty() ? -1 : lastIndex(stored, values.size());
    out.writeNumber(last + 1);
    for (qint32 i = 0; i <= last; ++i)
        out.writeText(values[i]);
}

} // namespace

bool BoardDB::LoadContentHead(const QByteArray &member, bool *scrambled)
{
    // A header of another kind is reported here and m_told is set; LoadContent carries m_told back
    // from its copy.
    const std::optional<DocumentHeader::Header> header = DocumentHeader::read(member, "board");
    if (!header)
        return false;
    if (!header->isKind("board")) {
        caution(Globals::gDialog.value(16) + QStringLiteral("(BDB4)"));
        m_told = true;
        return false;
    }
    // The scrambled flag travels on to LoadContentItem, which decodes the texts with it.
    pPass = header->password;
    *scrambled = header->scrambled();
    return true;
}

QByteArray BoardDB::SaveContentHead() const
{
    // Setting 10 also decides, in writeItems, whether the texts are scrambled.
    return DocumentHeader::write("board", pPref.value(9) > 0, pPref.value(10) > 0);
}

// Nothing is assigned unless both tables read whole; each is padded from the defaults to a new
// board's length.
bool BoardDB::LoadContentPref(const QByteArray &member)
{
    MemberStream in(member);
    const QList<qint32> numbers = readNumbers(in);
    const QStringList texts = readTexts(in);
    if (!in.ok())
        return false;
    pPref = padded(numbers, defaultSettings().pPref);
    pPrefS = padded(texts, defaultSettings().pPrefS);
    return true;
}

QByteArray BoardDB::SaveContentPref() const
{
    MemberStream out;
    out.writeDocumentSettings(pPref);
    out.writeNumber(21);
    // The text table always has 21 entries, 0 to 20; those the board lacks are written empty.
    for (int i = 0; i <= 20; ++i)
        out.writeText(pPrefS.value(i));
    return out.data();
}

bool BoardDB::LoadContentPref2(const QByteArray &member)
{
    MemberStream in(member);
    const QList<qint32> numbers = readNumbers(in);
    const QStringList texts = readTexts(in);
    if (!in.ok())
        return false;
    pPref2 = padded(numbers, defaultSettings().pPref2);
    pPrefS2 = padded(texts, defaultSettings().pPrefS2);
    return true;
}

QByteArray BoardDB::SaveContentPref2() const
{
    MemberStream out;
    // As with pref3, the number of texts written follows the table's element 0.
    out.writeNumbers(pPref2);
    writeTexts(out, pPrefS2);
    return out.data();
}

bool BoardDB::LoadContentHday(const QByteArray &member)
{
    MemberStream in(member);
    // pHmax always takes the count, but the table is replaced only when rows exist. An empty
    // member therefore leaves the old rows with pHmax 0.
    const qint32 rows = in.readCount(kMaxHolidayRows);
    QList<HolidayRow> table;
    for (qint32 r = 0; r < rows && in.ok(); ++r)
        table.append({in.readText(), in.readText(), in.readText()});
    if (!in.ok())
        return false;
    pHmax = rows;
    if (rows > 0)
        pHday = table;
    return true;
}

qint32 BoardDB::holidayRowsToStore() const
{
    // For example, pHmax 12 with 10 rows stored gives 10.
    return qBound<qint32>(0, pHmax, qMin(qint32(pHday.size()), kMaxHolidayRows));
}

QByteArray BoardDB::SaveContentHday() const
{
    MemberStream out;
    const qint32 rows = holidayRowsToStore();
    out.writeNumber(rows);
    for (qint32 r = 0; r < rows; ++r)
        for (const QString &column : pHday[r])
            out.writeText(column);
    return out.data();
}

bool BoardDB::LoadContentPref3(const QByteArray &member)
{
    MemberStream in(member);
    const QList<qint32> numbers = readNumbers(in);
    const QStringList texts = readTexts(in);
    if (!in.ok())
        return false;
    // The drawer reads settings 1-13 and string 1: the next save writes at
    // least those.
    const qint32 lastNumber = qint32(qMax<qsizetype>(numbers.size(), 14)) - 1;
    // lastNumber is at least 13 and lastText at least 1. For example, 10 loaded numbers give 13,
    // and 20 give 19.
    const qint32 lastText = qint32(qMax<qsizetype>(texts.size(), 2)) - 1;
    pPref3 = padded(numbers, defaultSettings().pPref3);
    pPrefS3 = padded(texts, defaultSettings().pPrefS3);
    // A stored last index below 13 is raised, so the next save writes every setting the drawer
    // reads.
    if (pPref3[0] < 13)
        pPref3[0] = lastNumber;
    if (DecimalText::leadingNumber(pPrefS3[0].toUtf8()) < 1)
        pPrefS3[0] = QString::number(lastText);
    return true;
}

QByteArray BoardDB::SaveContentPref3() const
{
    MemberStream out;
    out.writeNumbers(pPref3);
    writeTexts(out, pPrefS3);
    return out.data();
}

bool BoardDB::LoadContentPosted(const QByteArray &member)
{
    MemberStream in(member);
    // Either all the ids are taken or the list is left as it was.
    const qint32 count = in.readCount(kMaxPostings);
    QStringList ids;
    for (qint32 i = 0; i < count && in.ok(); ++i)
        ids.append(in.readText());
    if (!in.ok())
        return false;
    pPosted = ids;
    return true;
}

QByteArray BoardDB::SaveContentPosted() const
{
    MemberStream out;
    out.writeNumber(pPosted.size());
    for (const QString &id : pPosted)
        out.writeText(id);
    return out.data();
}
