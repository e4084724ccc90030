#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class LineReader;

// One calendar (iCalendar 2.0) held as entries: events and to-dos, each a
// dictionary of its property texts, written into a calendar file as a new
// file or appended to an existing one, and read back from such a file.
//
// Files are UTF-8 with CRLF line ends, long lines folded at 75 octets on
// character boundaries; texts are escaped so that nothing in them can end a
// line or a component. A failed read or write leaves the file as it was and
// puts the reason into pError.
class iCal
{
public:
    // The zone of the texts that the card export builds.
    static constexpr char kExportZone[] = "Asia/Tokyo";

    qint32 pMxPage = 0;                 // entries in the write order
    QList<QVariantMap> pPage{QVariantMap()}; // the entry list; slot 0 exists from the start
    qint32 pMxPageD = 0;                // entries in the entry list
    QList<qint32> pPgIdx{0};            // write order: position -> index into pPage
    QString pFI;                        // the calendar file that SaveFileAppend extends and LoadFile reads
    QString pTzone;                     // a time-zone block read from a file, its lines joined by CR
    QString pCnam;                      // the calendar's name, read from a file
    QString pError;                     // why the last read or write failed, for the user
    // Asked between steps of a read; true ends the read early.
    std::function<bool()> pCancel;

    // Reading.
    QByteArray GetContLineB(LineReader &in, QByteArray &value);
    static QByteArray GetContLineEscapeB(const QByteArray &text);
    static QByteArray GetContLineEscapeB2(const QByteArray &text);
    QString GetContLine(LineReader &in, QString &value);
    static QString GetContLineEscape2(const QString &text);
    static QString GetContLineEscape(const QString &text);
    bool GetIcal();
    bool LoadFile();
    void LoadFileCalName(const QString &line);

    // Time-zone rules.
    static bool z_i_LoadTzone(const QString &file = zoneTableFile());
    static void z_i_SetDays(const QString &date, const QString &rule, qint32 &year, qint32 &month, qint32 &day,
                            qint32 &weekday, qint32 &weekdayFlag, qint32 &ordinal, qint32 &repeat);
    static QString z_i_TimeZone(const QString &text1, const QString &text2, qint32 &value1, qint32 &value2,
                                qint32 &value3, const QString &text3);
    static qint32 z_i_TimeZone2(qint32 zone, qint32 year, qint32 month, qint32 day);
    // The shipped zone table: "reference/tzone" among the program's data files.
    static QString zoneTableFile();

    // Entries.
    void SetDBevent2(qint32 index);
    void SetDBevent(const QString &start, const QString &end, const QString &summary, const QString &description,
                    const QString &uid, const QString &sequence, const QString &stamp, const QString &rule,
                    const QString &alarm);
    void SetDBtodo(const QString &start, const QString &summary, const QString &description, const QString &uid,
                   const QString &sequence, const QString &stamp, const QString &status, const QString &completed);
    void RemakeDBevent(qint32 position, const QString &start, const QString &end, const QString &summary,
                       const QString &description, const QString &uid, const QString &sequence,
                       const QString &stamp, const QString &rule, const QString &alarm);
    void RemakeDBtodo(qint32 position, const QString &start, const QString &summary, const QString &description,
                      const QString &uid, const QString &sequence, const QString &stamp, const QString &status,
                      const QString &completed);
    void RemakeDBevent2(qint32 index, const QString &rule);

    // Writing.
    bool SaveFile(const QString &file);
    void SaveFile2(QByteArray &out);
    void SaveFile2a(QByteArray &out, qint32 position);
    static QString SaveContLine(const QString &text);
    bool SaveFileAppend();

    // The card export: the start text of a card's date (a weekday-in-month
    // day resolved in its month), empty when the month has no such day; the
    // repeat rule of a card's repeat code and day, giving the dates the
    // program repeats the card on; and the whole export of one card into a
    // file.
    static QString ExportStart(qint32 year, qint32 month, qint32 day, qint32 weekday);
    static QString ExportRule(qint32 repeat, qint32 day, qint32 weekday);
    enum class CardKind { Event, Memo, Other };
    bool ExportCard(const QString &file, CardKind kind, qint32 year, qint32 month, qint32 day, qint32 weekday,
                    qint32 repeat, const QString &heading, const QString &body);

private:
    QVariantMap *entryAt(qint32 position);
    QVariantMap *entryIndex(qint32 index);
    void appendEntry(const QVariantMap &entry);
    void storeIdentity(QVariantMap &entry, const QString &uid, const QString &stamp);
    void storeRuleParts(QVariantMap &entry, const QString &rule);
    QStringList zonesUsed() const;
    bool appendZoneBlocks(QByteArray &out, const QStringList &defined, const QString &stamp);
    void writeEvent(QByteArray &out, const QVariantMap &entry, qint32 position);
    void writeTodo(QByteArray &out, const QVariantMap &entry);
    bool cancelled() const;
    QMap<QString, QString> readValues(LineReader &in, const QString &component, const QStringList &names);
    QString readAlarm(LineReader &in);
    void readEvent(LineReader &in);
    void readTodo(LineReader &in);
    void readZone(LineReader &in);
    void skipComponent(LineReader &in, const QString &name);
    bool fail(const QString &message);
};
