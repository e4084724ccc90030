#pragma once

#include "card/CardPage.h"
#include "platform/MemberSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CardHost;
class MemberStream;

// A card document in memory: its card pages, document settings (pPref),
// window settings (pPref2), file, dates, password and changed flag. It never
// touches a widget: what it needs of its window goes through CardHost
// (pCwin), which a window-less document lacks.
class CardDB
{
public:
    static inline const QByteArray kKind = "Crd3";
    static inline const QByteArray kOldKind = "Crd2";
    static inline const QByteArray kOldestKind = "Card";
    static inline const QByteArray kCreator = "Wv7q";

    // Results of the older-file reader.
    enum OldLoadResult : qint32 { OldRead = 0, OldNoFile = 1, OldUnreadable = 2, OldNotCard = 3, OldDamaged = 4 };

    CardDB();
    // The pages' array is kept for the next document loaded.
    ~CardDB();
    CardDB(const CardDB &) = default;
    CardDB(CardDB &&) = default;
    CardDB &operator=(const CardDB &) = default;
    CardDB &operator=(CardDB &&) = default;

    // ---- state
    QList<CardPage> pPage;
    QList<qint32> pPref;    // document settings 0..50
    CardHost *pCwin = nullptr; // not owned
    QString pPath;
    QString pDoc;           // the document file; empty = none yet
    QDateTime pDateC;
    QDateTime pDateM;
    QString pDocName;
    QString pPass;
    QList<qint32> pPref2;   // window settings 0..20
    bool pChanged = false;
    bool pPassAble = false;
    qint32 pKmax = 0;
    bool pOld = false;
    qint32 pBack = 0;
    qint32 pInitPage = -1;
    bool pClose = false;

    // ---- defaults, the changed flag, the pause flag
    void InitPage(qint32 year, qint32 month, qint32 day);
    void InitPref();
    void InitPref2();
    void wChanged(bool changed);
    static qint32 wCheckVal23(const CardPage &page);

    // ---- opening
    // Opens the document for its window: a new one when pPath is empty.
    // False when the file could not be read whole; the user was told and the
    // window must not show it.
    bool InitApp();
    // Loads the document at pPath without a window; false when it failed.
    bool InitAppClass(bool readOld, bool withResources);
    // Writes the document into pDoc as a new document.
    bool SaveFileClass();

    // ---- saving from the window
    // False when the user cancelled the dialog or the write failed (the
    // user was told and the document stays changed).
    bool SaveFile(const QString &name, bool saveAs);
    bool SaveFile2(const QString &saveMode);
    bool SaveFileRscs(bool rotate);
    bool GenCardFile(const QString &file);

    // ---- the document container
    // 0 every member read; 1 a member could not be read (the document keeps
    // its state from before the call).
    qint32 LoadContent(const QString &path, bool readPages);
    bool SaveContent(const QString &saveMode, const QString &file);
    bool SaveContent0(const QString &saveMode, const QString &file);
    QString errorString() const { return m_error; }

    // ---- members, each as the bytes the container holds
    bool LoadContentHead(const QByteArray &member, bool *scrambled);
    bool LoadContentPref(const QByteArray &member);
    bool LoadContentPref2(const QByteArray &member);
    // What a load of the pages keeps: every key; only what a search and
    // the reminders look at (numbers, heading and body; no keywords, links,
    // creation and change dates or body styles); or that and the keywords,
    // for the keyword index. Only a whole load resolves the links, which
    // reads the main thread's preferences and the file system.
    enum class Reading { Whole, Texts, Keywords };
    bool LoadContentItem(const QByteArray &member, qint32 count, bool scrambled, Reading reading = Reading::Whole);
    bool LoadContentItem2(const std::optional<QByteArray> &member, qint32 count);
    bool LoadContentFcard(const std::optional<QByteArray> &member, qint32 count);
    QByteArray SaveContentHead() const;
    QByteArray SaveContentPref();
    QByteArray SaveContentPref2();
    // The items member made whole, as itemsSource() writes it.
    QByteArray SaveContentItem() const;
    // The items member written straight into the document being built:
    // made whole, a member of megabytes would be as much memory again,
    // touched afresh at a session's first save.
    MemberSource itemsSource() const;
    QByteArray SaveContentItem2() const;
    QByteArray SaveContentFcard() const;

    // ---- finished cards for the diary board
    void SaveForward();
    bool SaveForward2(qint32 page);

    // ---- repeating cards
    // The most copies that one generation adds to one document; what is
    // due beyond them is left for the next start, and the user is told.
    // Weekly is the densest rule, 52 or 53 copies a year per card: 2000
    // copies bring a document of 37 weekly cards (or 166 monthly ones) up to
    // date after a whole year without a start, in a fraction of a second and
    // a few megabytes of memory. A document left behind for decades grows by
    // no more than that at each start (100 weekly cards dated 1995 would
    // otherwise make over 135,000 copies at once: hundreds of megabytes of
    // memory and many seconds).
    static constexpr qint32 kMostCopies = 2000;

    // Generates the due copies of the document at file, at most kMostCopies,
    // and writes it back when any was made. cancelled is asked before every
    // copy.
    void GenRepeatCard(const QString &file, const std::function<bool()> &cancelled = {});
    // Whether GenRepeatCard has work with the pages as loaded: a repeating
    // page, not paused, whose next occurrence has come, or whose repeat it
    // would tell the user of (the calendar's end, a shift stopped at the
    // first day). Tells nothing, so that it may run on any thread.
    bool hasRepeatWork() const;
    qint32 GenRepeatCardChk(qint32 index);
    bool GenRepeatCardChk2(qint32 index);
    void GenRepeatCardChk3(qint32 source, qint32 year, qint32 month, qint32 day);
    void ChkRepeat();

    // ---- older card files
    qint32 LoadOldCard(const QString &path, bool withResources);
    void LoadOldCardRscs(const QString &file);
    QByteArray LoadOldCardStyl(const QByteArray &text, const QByteArray &styleData) const;

    // The page indices in the order they are written: the window's rows,
    // or every page in array order without a window. Rows naming no page,
    // and a page named twice, are left out.
    QList<qint32> pageOrder() const;

    // Whether a file's Mac type is that of an older card format.
    static bool isOldType(const QByteArray &type);

private:
    bool loadFile(bool readOld, bool withResources);
    // The members a save in saveMode writes to file.
    QList<std::pair<QString, QByteArray>> membersFor(const QString &saveMode, const QString &file,
                                                     QHash<QString, MemberSource> *sources);
    // Replaces members of the card document at file in one transaction.
    bool writeInPlace(const QList<std::pair<QString, QByteArray>> &members, const QString &file);
    bool fail(const QString &error);
    void caution(const QString &message) const;
    void tellSaveFailure(const QString &what) const;
    // Tells the user when the last save found the document damaged and wrote it anew.
    void tellRepair() const;
    // Tells the user that the document could not be read, and why.
    void tellLoadFailure() const;
    bool chooseFile(const QString &name, bool saveAs);
    // Writes the cards the save under way collected into the transfer
    // journal; false, the user told, when it cannot be written.
    bool journalCollected(const QString &save);
    // Gives the saved document the extension, as gFileAddExtF does, its
    // entries in the transfer journal following it.
    void addExtension();
    bool cancelled() const { return m_cancelled && m_cancelled(); }
    bool readOldPage(MemberStream &in, bool scrambled, CardPage &page) const;
    // A page's two links as stored (the program to open with, the link),
    // by page index, for the pages that have one.
    using StoredLinks = QHash<qint32, std::pair<QByteArray, QByteArray>>;
    // The "items" records of the pages in order, handed to put a piece at
    // a time; false once put has failed.
    bool writeItems(const QList<qint32> &order, const StoredLinks &links, const MemberSource::Put &put) const;
    // The stored forms of the pages' links, found once for a save: a link's
    // form depends on the file it names, which may come or go meanwhile.
    StoredLinks storedLinks() const;

    QString m_error;
    QDateTime m_saveTime;      // the moment of the save under way
    QStringList m_staged;      // finished-card entries of the save under way
    QList<qint32> m_stagedPages;
    QString m_save;            // the identifier of the save from the window under way
    bool m_told = false;       // the user was already told why a load failed
    bool m_lastSaveFailed = false;
    bool m_repaired = false;   // the last save wrote a damaged document anew
    std::function<bool()> m_cancelled;
    std::optional<qint32> m_copiesLeft; // copies the generation may still add; none: no bound
    bool m_copiesHeldBack = false;      // a due copy was not made for want of copies left
};
