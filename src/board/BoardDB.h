#pragma once

#include "board/CardFileEntry.h"
#include "board/CardItem.h"
#include "board/CardPageInfo.h"
#include "board/DayMap.h"
#include "board/DayRecord.h"
#include "platform/MemberSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class BoardHost;
class MemberStream;
class QTextDocument;

// A board document in memory: the day map, the day records, the holiday
// list, three sets of settings, the document's file and dates and the flags
// that tie it to its window. It never touches a widget: what it needs of its
// window goes through BoardHost (pBwin), which a window-less board lacks.
class BoardDB
{
public:
    using HolidayRow = std::array<QString, 3>; // name, description, rule code
    // Reads the pages of the card document at a path; nullopt when it cannot.
    using CardReader = std::function<std::optional<QList<CardPageInfo>>(const QString &path)>;

    static constexpr qint32 kMaxRecords = DayMap::kMaxLink;
    // Bits 20-28 of a day word name a row of the holiday list: rows 0 .. 511.
    static constexpr qint32 kMaxHolidayRows = 512;
    static inline const QByteArray kKind = "Brd3";
    static inline const QByteArray kOldKind = "Bord";
    static inline const QByteArray kCreator = "Wv7q";

    BoardDB();
    // The records' array goes back to be loaded into again.
    ~BoardDB();
    BoardDB(const BoardDB &) = default;
    BoardDB(BoardDB &&) = default;
    BoardDB &operator=(const BoardDB &) = default;
    BoardDB &operator=(BoardDB &&) = default;

    // ---- state (see the data model of the board document)
    DayMap pCflg;
    QList<DayRecord> pRItem;   // slot 0 holds no record
    qint32 pRIcnt = 0;         // records + 1
    QList<qint32> pPref;       // board preferences 0..100
    QStringList pPrefS;        // 0..20
    QList<qint32> pPref2;      // window settings 0..20
    QStringList pPrefS2;       // 0..20
    QList<qint32> pPref3;      // drawer settings 0..50
    QStringList pPrefS3;       // 0..20
    qint32 pHmax = 0;
    QList<HolidayRow> pHday;
    QString pDoc;              // the document file; empty = none yet
    QString pIdxPath;
    QDateTime pDateC;
    QDateTime pDateM;
    QString pPass;
    bool pPassAble = false;
    bool pChanged = false;
    bool pChanged2 = false;
    QStringList pPosted;       // ids of the finished cards last posted into the board
    BoardHost *pBwin = nullptr; // not owned
    QByteArray pStyleInit;
    bool pOld = false;
    qint32 pBack = 0;
    qint32 pCIcnt = 0;
    qint32 pPcnt = 0;
    QList<CardFileEntry> pCItem; // slot 0 holds no entry
    QList<CardItem> pPItem;      // slot 0 holds no item

    // ---- defaults and the changed flag
    void InitPref();
    void InitPref2();
    void InitPref3();
    void wChanged(bool changed);

    // ---- opening and saving
    // Opens the board for its window. False when the document could not be
    // read whole: the user was told and the window must not open it.
    bool InitAppB();
    // Loads the board at pIdxPath without a window; false when it failed.
    bool InitAppBclass(bool withStyles);
    bool SaveBDB(const QString &name, bool saveAs);
    bool SaveBDB2(const QString &saveMode);
    bool SaveBDBrscs(bool rotate);
    bool SaveBDBclass();
    bool GenBoardFile(const QString &file, const QString &templatePath);

    // ---- the document container
    // 0 every member read; 1 a member could not be read (the board keeps its
    // state from before the call).
    qint32 LoadContent(bool readItems);
    bool SaveContent(const QString &saveMode);
    bool SaveContent0(const QString &saveMode, const QString &file);
    QString errorString() const { return m_error; }
    // Whether the last load has already told the user why it failed.
    bool toldUser() const { return m_told; }

    // ---- members, each as the bytes the container holds
    bool LoadContentHead(const QByteArray &member, bool *scrambled);
    bool LoadContentPref(const QByteArray &member);
    bool LoadContentPref2(const QByteArray &member);
    bool LoadContentHday(const QByteArray &member);
    bool LoadContentPref3(const QByteArray &member);
    bool LoadContentPosted(const QByteArray &member);
    bool LoadContentItem(const QByteArray &member, bool scrambled);
    QByteArray SaveContentHead() const;
    QByteArray SaveContentPref() const;
    QByteArray SaveContentPref2() const;
    QByteArray SaveContentHday() const;
    QByteArray SaveContentPref3() const;
    QByteArray SaveContentPosted() const;
    QByteArray SaveContentItem();
    qint32 SaveContentItemDel();
    // The items member as SaveContentItem() makes it, compacting the records
    // first, to be written straight into the document.
    MemberSource itemsSource();

    // ---- day records
    bool AddRDB2(qint32 year, qint32 month, qint32 day, const QByteArray &text,
                 const QByteArray &style, const QString &alignments, const QString &tag);
    bool AddRDB2tag(qint32 year, qint32 month, qint32 day, const QString &tag) const;
    bool AddRDB2txsy(qint32 index, const QByteArray &text, const QByteArray &style) const;
    bool AddRDB2aln(qint32 index, const QString &alignments) const;
    void AddRDB(qint32 year, qint32 month, qint32 day, const QTextDocument &area, const QString &tag);
    bool AddRDB1(qint32 year, qint32 month, qint32 day, const QTextDocument &area, const QString &tag);
    // Posting card headings. A heading goes onto a new line of the day's
    // first record, or into a new record when the day has none.
    enum class CardPosting { Posted, NoSuchDay, BoardFull };
    CardPosting AddRDBcard(qint32 year, qint32 month, qint32 day, const QString &heading);
    // The day of the month that a posting date names (a weekday-in-month
    // code 33 to 44 resolved with weekday); 0 when the month has no such day
    // or the date lies outside the board's years.
    static qint32 cardPostingDay(qint32 year, qint32 month, qint32 day, qint32 weekday);
    // Posts the transfer list; postings holds the ids of its entries: an
    // entry whose id the board keeps already is not posted again. Returns
    // the entries (their places in the list) that the board could not take:
    // a full board, a day outside its years.
    QList<qint32> AddRDBcardQuit(const QStringList &postings);
    void AddRDBwzd(qint32 year, qint32 month, qint32 day, const QByteArray &text, const QString &tag);
    void RepaireBoard();
    // The dump lines of the records and of September 2014's links, also
    // handed to the trace hook.
    QStringList xDumpItem() const;
    // ---- old board files
    // 0 loaded, 2 not a board, 3 loaded but a record names a tag while the
    // tag list is missing, 1 the file is damaged (the board is unchanged).
    qint32 LoadOldBoard(bool withStyles);
    // The style string of an old record's Shift-JIS text with its style runs.
    QByteArray LoadOldBoardStyl(const QByteArray &text, const QByteArray &styleData) const;

    // ---- the card-base window
    void InitAppC();
    void AddCDB();
    bool AddCDB2(const QString &file, qint32 entry);
    void AddCDB2sft(qint32 year, qint32 month, qint32 day, qint32 repeat, qint32 shift);
    void AddCDBlink(int row, int slot, qint32 n);
    bool SavePrefC();
    bool SaveContentC(const QString &file);
    bool LoadCbase();
    // The card document reader of the gathering, installed by the card side.
    static void setCardReader(CardReader reader);
    // Visits the card items chained into a day, in chain order, until visit
    // answers false. After each card item host is asked whether the user
    // cancelled, which ends the walk: false then. A chain that loops ends
    // after as many steps as there are card items.
    bool walkDayCards(qint32 year, qint32 month, qint32 day, BoardHost *host,
                      const std::function<bool(const CardItem &)> &visit) const;

    // The records of a day's chain, first record first. A link outside the
    // records or to a deleted record ends it.
    QList<qint32> chain(qint32 first) const;

private:
    // Reads a record's line, its tag decoded by decodeTag, and its text block;
    // false when the stream failed or the date has no day word.
    static bool readRecord(MemberStream &in, QString (*decodeTag)(const QByteArray &), DayRecord *record);
    bool loadItems(MemberStream &in, QList<DayRecord> &records, DayMap &map, bool scrambled);
    // Writes the items member of count live records, the deleted ones
    // already compacted away, to put piece by piece.
    bool writeItems(qint32 count, const MemberSource::Put &put) const;
    void repairLoadedLinks();
    // The day map with bits 0-15 rebuilt from the live records 1 .. end - 1:
    // every date names the first record of its chain. A date keeps the chain
    // its day word names; otherwise its last record that no other links to.
    DayMap chainHeads(qint32 end) const;
    // For every record i below end, the first live record from i on along
    // its chain; 0 when there is none.
    QList<qint32> firstLiveTable(qint32 end) const;
    // The entry of such a table for a link, 0 for a link outside it.
    static qint32 firstLive(const QList<qint32> &table, qint32 link)
    {
        return link > 0 && link < table.size() ? table[link] : 0;
    }
    // Links to deleted records lead on to the first live record behind them;
    // a day word that named one names its date's chain again.
    void passOverDeletedRecords();
    // The first live record behind record index along its chain when it
    // carries the same date; 0 when there is none.
    qint32 nextLiveOfDay(qint32 index) const;
    QList<qint32> compactionMap() const;
    // One past the last record slot that both pRIcnt and pRItem cover.
    qint32 recordEnd() const { return qBound(1, pRIcnt, qint32(pRItem.size())); }
    void finishEdit();
    bool appendRecord(int row, int slot, const DayRecord &record);
    // The plain text of a style string: the texts of its runs.
    static QString plainText(const QByteArray &styleString);
    void tellInconsistency(int row, int slot, qint32 first, qint32 y, qint32 m, qint32 d) const;
    // The members a save writes; the records' member, when it is one of
    // them, stands without bytes and is made by its source in sources.
    QList<std::pair<QString, QByteArray>> membersFor(const QString &saveMode, QHash<QString, MemberSource> *sources);
    bool fail(const QString &error);
    // False when the file's resource fork is damaged.
    bool takeOldStyles(const QString &path);
    static bool isOldFile(const QString &path);
    bool loadFile(bool withStyles);
    void tellLoadFailure() const;
    // what holds %1 for the document's name.
    void tellSaveFailure(const QString &what) const;
    // Tells the user when the last save found the document damaged and wrote it anew.
    void tellRepair() const;
    static CardReader &cardReader();
    bool cancelled() const;
    void linkCardItem(qint32 n);
    void caution(const QString &message) const;
    // The holiday rows a file stores: those of pHday that pHmax counts, never
    // more than a day word can name.
    qint32 holidayRowsToStore() const;

    QString m_error;
    QDateTime m_saveTime; // the moment of the save under way
    bool m_told = false; // the user was already told why a load failed
    bool m_repaired = false; // the last save wrote a damaged document anew
};
