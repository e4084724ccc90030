/*
 * Reads the optional data files into the shared tables: day-flag words, categories, tags with
 * their pictures, and the almanac, anniversary, history and foreign text databases. Each open
 * function takes a path and a destination. The capitalised wrappers apply it to the Globals tables
 * with a path from Globals::gGetDataFolder, keeping any returned success in the matching flag.
 * OpenDays assigns whole day-flag words while OpenADB only changes them through withField, so
 * OpenDays has to run first for the almanac numbers to survive.
 */
#include "services/DataFiles.h"

#include "platform/BinaryStream.h"
#include "platform/PictureFile.h"
#include "shared/GlobalsFiles.h"
#include "util/Enigma.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kHolidayBit = 16;
constexpr int kAlmanacBit = 21;
constexpr int kFieldWidth = 5;
// 31, the largest value a 5-bit field holds.
constexpr int kFieldMax = (1 << kFieldWidth) - 1;

// Entry i is holiday number i + 1, the value kept in the holiday field; holiday number 0 has no
// name here.
constexpr const char *kHolidayNames[] = {
    "元日",     "成人の日", "建国記念の日", "春分の日", "みどりの日", "憲法記念日", "国民の休日",
    "こどもの日", "海の日",   "敬老の日",     "秋分の日", "体育の日",   "文化の日",   "勤労感謝の日",
    "天皇誕生日", "振替休日", "昭和の日",     "みどりの日", "山の日",
};

// Holidays that the day-flag file may not carry: citizens' holidays, the
// mountain day and the substitute holiday of 2019.
struct FixedHoliday {
    int row;
    int column;
    qint32 holiday;
};
// Columns follow the (month - 1) * 31 + day - 1 layout used by openADB. Each holiday value indexes
// the names set by initHoldayName, so 7 is 国民の休日, 16 is 振替休日 and 19 is 山の日.
constexpr FixedHoliday kFixedHolidays[] = {
    {14, 269, 7}, {20, 269, 7}, {21, 227, 19}, {22, 227, 19}, {23, 227, 19}, {24, 227, 19}, {24, 228, 16},
};

// Values are kept within the field's width by the callers.
qint32 withField(qint32 word, int first, qint32 value)
{
    // Writes value into the 5-bit field that starts at bit first, through Globals::gBitW.
    return Globals::gBitW(word, first, kFieldWidth, value);
}

bool exists(const QString &path)
{
    return QFileInfo(path).isFile();
}

QString text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

// A pair-coded text field of the category, tag and word files.
QString pairText(const QByteArray &field)
{
    return QString::fromUtf8(Enigma::Decode(field, Enigma::kFileKey));
}

// Pair-coded P-strings up to the end of the stream; a field cut short at the
// end is dropped.
QStringList pairTexts(BinaryStream &in)
{
    QStringList texts;
    while (!in.atEnd()) {
        const QByteArray field = in.readPString();
        if (!in.ok())
            break;
        texts << pairText(field);
    }
    return texts;
}

// The pictures of the picture tags are files beside the tag file, numbered
// from 129: "btag.129.png", "btag.130.png", …
constexpr int kFirstTagPicture = 129;

QList<QImage> tagPictures(const QString &path)
{
    QList<QImage> pictures;
    // Numbers are tried in order and the first missing file ends the search. With files 129, 130
    // and 132, only 129 and 130 are loaded.
    for (int n = kFirstTagPicture;; ++n) {
        const QString file = QStringLiteral("%1.%2.png").arg(path).arg(n);
        if (!QFileInfo(file).isFile())
            break;
        pictures << PictureFile::read(file);
    }
    return pictures;
}

struct AlmanacRecord {
    QString name;
    qint16 month;
    qint16 days[DataFiles::kDayRows];
};

} // namespace

// Names fill entries 1 to 19, and a span of n entries gets at most n - 1 of them.
void DataFiles::initHoldayName(std::span<QString> names)
{
    for (std::size_t i = 0; i < std::size(kHolidayNames) && i + 1 < names.size(); ++i)
        names[i + 1] = QString::fromUtf8(kHolidayNames[i]);
}

void DataFiles::openDays(const QString &path, Globals::DayFlagTable &table)
{
    if (!exists(path))
        return;
    BinaryStream in = BinaryStream::fromFile(path);
    // Rows are read in order, 372 words each. The first failed read stops all reading: cells
    // before it hold the file's words, and that cell and every later one keep their old values.
    for (int row = 0; row < kDayRows && in.ok(); ++row) {
        for (int column = 0; column < kDayColumns; ++column) {
            const qint32 word = in.readInt32();
            if (!in.ok())
                break;
            table[row][column] = word;
        }
    }
    // Applied only when the file exists, even if it was short. These fields overwrite whatever
    // holiday value the file put in those cells.
    for (const FixedHoliday &fixed : kFixedHolidays) {
        qint32 &word = table[fixed.row][fixed.column];
        word = withField(word, kHolidayBit, fixed.holiday);
    }
}

void DataFiles::openCkid(const QString &path, QStringList &categories, qint32 &count)
{
    if (!exists(path))
        return;
    BinaryStream in = BinaryStream::fromFile(path);
    in.readPString(); // the header is not checked
    const QStringList names = pairTexts(in);
    if (names.isEmpty())
        return; // a file without names keeps the built-in ones
    categories = names;
    // The file's last name is a spare that is not offered; a file of one
    // name still offers it, so that a category pop-up is never empty.
    count = std::max(qint32(names.size()) - 1, 1);
}

bool DataFiles::openBtag(const QString &path, QList<Globals::Tag> &tags)
{
    if (!exists(path))
        return false;
    // The tags are emptied before the header check, so a file whose first field is not "btag"
    // leaves none.
    tags.clear();
    BinaryStream in = BinaryStream::fromFile(path);
    if (pairText(in.readPString()) != QLatin1String("btag"))
        return false;
    for (const QString &text : pairTexts(in))
        tags.append(Globals::Tag{QString(), text, QImage()});

    const QList<QImage> pictures = tagPictures(path);
    int picture = 0;
    // Pictures go, in file order, to the tags whose text is empty, and text tags are marked
    // "text". The loop ends when the pictures run out, so every tag after that point keeps an
    // empty kind.
    for (int k = 0; k < tags.size() && picture < pictures.size(); ++k) {
        Globals::Tag &tag = tags[k];
        if (!tag.text.isEmpty()) {
            tag.kind = QStringLiteral("text");
            continue;
        }
        tag.kind = QStringLiteral("pict");
        tag.pict = pictures.at(picture++);
    }
    return true;
}

bool DataFiles::openADB(const QString &path, QString &version, QStringList &names, Globals::DayFlagTable &table)
{
    if (!exists(path))
        return false;
    BinaryStream in = BinaryStream::fromFile(path);
    const QString fileVersion = text(in.readPString());
    if (!in.ok())
        return false;
    QList<AlmanacRecord> records;
    // Each record is a P-string name followed by a 16-bit month and 25 16-bit day numbers, one day
    // per row.
    while (!in.atEnd()) {
        AlmanacRecord record;
        record.name = text(in.readPString());
        record.month = in.readInt16();
        for (qint16 &day : record.days)
            day = in.readInt16();
        if (!in.ok())
            break; // a record cut short at the end is dropped
        records << record;
    }

    // The outputs change only after the version was read. Since entry 0 is "なし", record k (from 0)
    // gets item number k + 1.
    version = fileVersion;
    names = {QStringLiteral("なし")};
    for (const AlmanacRecord &record : records) {
        const qint32 item = qint32(names.size());
        names << record.name;
        // An item number beyond the field's width cannot be stored.
        if (item > kFieldMax || record.month < 1 || record.month > 12)
            continue;
        for (int row = 0; row < kDayRows; ++row) {
            const int day = record.days[row];
            if (day < 1 || day > 31)
                continue;
            // Each row marks one day of the record's month, and rows whose day is outside 1 to 31
            // were skipped above. Month 3, day 21 lands in column 2 * 31 + 20 = 82.
            qint32 &word = table[row][(record.month - 1) * 31 + day - 1];
            word = withField(word, kAlmanacBit, item);
        }
    }
    return true;
}

bool DataFiles::openNDB(const QString &path, QString &version, std::span<QString> days, QStringList &rules)
{
    if (!exists(path))
        return false;
    BinaryStream in = BinaryStream::fromFile(path);
    const QString fileVersion = text(in.readPString());
    QStringList dayTexts;
    // Both loops stop once the stream fails, and the single check after them rejects the whole
    // file. Texts are copied only when all 397 and every rule were read.
    for (int i = 1; i <= kNdbDays && in.ok(); ++i)
        dayTexts << text(in.readBlock());
    const qint32 count = in.readInt32();
    QStringList ruleTexts;
    for (qint32 i = 0; i < count && in.ok(); ++i)
        ruleTexts << text(in.readBlock());
    // A negative count runs no loop but still makes the file fail.
    if (!in.ok() || count < 0)
        return false;

    version = fileVersion;
    // Text i goes to entry i + 1. Entry 0 and entries past the span are untouched.
    for (int i = 0; i < kNdbDays && i + 1 < int(days.size()); ++i)
        days[i + 1] = dayTexts[i];
    // Rules are appended, so reading the file twice lists them twice.
    rules << ruleTexts;
    return true;
}

bool DataFiles::openEventDB(const QString &path, QString &version, std::span<QString> days)
{
    if (!exists(path))
        return false;
    BinaryStream in = BinaryStream::fromFile(path);
    const QString fileVersion = text(in.readPString());
    QStringList dayTexts;
    // All 366 texts must be present, or nothing changes.
    for (int i = 1; i <= kEventDays && in.ok(); ++i)
        dayTexts << text(in.readBlock());
    if (!in.ok())
        return false;

    version = fileVersion;
    for (int i = 0; i < kEventDays && i + 1 < int(days.size()); ++i)
        days[i + 1] = dayTexts[i];
    return true;
}

namespace {

QString dataFile(const char *name)
{
    return Globals::gGetDataFolder(QLatin1String(name));
}

} // namespace

void DataFiles::InitHoldayName()
{
    initHoldayName(Globals::gHolName);
}

void DataFiles::OpenDays()
{
    openDays(dataFile("days"), Globals::gDflg);
}

void DataFiles::OpenCkid()
{
    openCkid(dataFile("ckid"), Globals::gPrefS2, Globals::gPref[30]);
}

void DataFiles::OpenBtag()
{
    Globals::gTagFlg = openBtag(dataFile("btag"), Globals::gTag);
}

void DataFiles::OpenADB()
{
    // gDBver slots 0 to 3 take the versions of the almanac, anniversary, history and foreign files
    // in that order.
    Globals::gADBflg = openADB(dataFile("almanacDB"), Globals::gDBver[0], Globals::gADB, Globals::gDflg);
}

void DataFiles::OpenNDB()
{
    Globals::gNDBflg = openNDB(dataFile("anniversaryDB"), Globals::gDBver[1], Globals::gNDB, Globals::gNDB2);
}

void DataFiles::OpenHDB()
{
    Globals::gHDBflg = openEventDB(dataFile("historyDB"), Globals::gDBver[2], Globals::gHDB);
}

void DataFiles::OpenFDB()
{
    Globals::gFDBflg = openEventDB(dataFile("foreignDB"), Globals::gDBver[3], Globals::gFDB);
}
