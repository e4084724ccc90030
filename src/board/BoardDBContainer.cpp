// Reading and writing a whole board document container.
#include "BoardDB.h"

#include "board/MemberReader.h"
#include "board/RecordArrays.h"
#include "platform/Clock.h"
#include "platform/DocContainer.h"
#include "platform/FileMeta.h"

#include <QFileInfo>

namespace {

const QString kHeader = QStringLiteral("header");
const QString kPref = QStringLiteral("pref");
const QString kPref2 = QStringLiteral("pref2");
const QString kPref3 = QStringLiteral("pref3");
const QString kHday = QStringLiteral("hday");
const QString kItems = QStringLiteral("items");
// The ids of the finished cards last posted: only a board that received cards has it.
const QString kPosted = QStringLiteral("posted");

} // namespace

qint32 BoardDB::LoadContent(bool readItems)
{
    m_told = false;
    pDoc = pIdxPath;
    DocContainer doc;
    if (!doc.open(pIdxPath)) {
        fail(doc.errorString());
        return 1;
    }
    // The members are read into a copy, so that a document that cannot be
    // read whole leaves this board as it was.
    BoardDB loaded = *this;
    bool scrambled = false;
    MemberReader members(doc);
    const bool ok =
        members.read(kHeader, [&](const QByteArray &m) { return loaded.LoadContentHead(m, &scrambled); })
        && members.read(kPref, [&](const QByteArray &m) { return loaded.LoadContentPref(m); })
        && members.read(kPref2, [&](const QByteArray &m) { return loaded.LoadContentPref2(m); })
        && members.read(kHday, [&](const QByteArray &m) { return loaded.LoadContentHday(m); })
        && (!readItems
            || members.read(kItems, [&](const QByteArray &m) { return loaded.LoadContentItem(m, scrambled); }));
    m_told = loaded.m_told;
    if (!ok) {
        fail(members.errorString());
        return 1;
    }
    // Documents made before the drawer settings existed have no "pref3".
    if (const std::optional<QByteArray> pref3 = doc.member(kPref3); !pref3 || !loaded.LoadContentPref3(*pref3))
        loaded.pPref3 = pPref3, loaded.pPrefS3 = pPrefS3;
    if (const std::optional<QByteArray> posted = doc.member(kPosted); !posted || !loaded.LoadContentPosted(*posted))
        loaded.pPosted.clear();
    loaded.pDateC = doc.creationDate();
    // The records replaced go back to be loaded into again.
    RecordArrays::keep(pRItem);
    *this = loaded;
    return 0;
}

QList<std::pair<QString, QByteArray>> BoardDB::membersFor(const QString &saveMode,
                                                          QHash<QString, MemberSource> *sources)
{
    if (saveMode == QLatin1String("openPref"))
        return {{kPref2, SaveContentPref2()}};
    QList<std::pair<QString, QByteArray>> members = {
        {kHeader, SaveContentHead()}, {kPref, SaveContentPref()}, {kPref2, SaveContentPref2()},
        {kPref3, SaveContentPref3()}, {kHday, SaveContentHday()}, {kItems, QByteArray()}};
    // The records are written straight into the document being built: a
    // member of many megabytes put together first would be as much memory
    // again, touched afresh at a session's first save.
    sources->insert(kItems, itemsSource());
    // Saved with the records they were posted into, in the same write.
    if (!pPosted.isEmpty())
        members.append({kPosted, SaveContentPosted()});
    return members;
}

bool BoardDB::SaveContent0(const QString &saveMode, const QString &file)
{
    if (saveMode != QLatin1String("new") && saveMode != QLatin1String("open")
        && saveMode != QLatin1String("openPref"))
        return true;
    DocContainer::Sources sources;
    const QList<DocContainer::Member> members = membersFor(saveMode, &sources);
    QString error;
    if (saveMode == QLatin1String("new")) {
        const QDateTime created = m_saveTime.isValid() ? m_saveTime : Clock::now();
        return DocContainer::writeNew(file, kKind, kCreator, created, members, &error, sources) || fail(error);
    }
    // A file that is gone is reported as such by the container.
    if (QFileInfo::exists(file) && DocContainer::kindOf(file) != kKind)
        return fail(QStringLiteral("ボードの書類ではありません"));
    // A full save writes the document anew beside it and renames it into
    // place: one sync of the new bytes instead of a journal of the old ones.
    if (saveMode == QLatin1String("open"))
        return DocContainer::rewrite(file, members, &error, nullptr, sources) || fail(error);
    DocContainer doc;
    const bool ok = doc.open(file, true) && doc.writeMembers(members);
    m_repaired = doc.wasRebuilt();
    return ok || fail(doc.errorString());
}

bool BoardDB::SaveContent(const QString &saveMode)
{
    m_saveTime = Clock::now();
    m_repaired = false;
    const bool ok = SaveContent0(saveMode, pDoc);
    const QDateTime now = m_saveTime;
    m_saveTime = QDateTime();
    if (!ok)
        return false;
    if (saveMode == QLatin1String("new")) {
        pDateC = now;
        pDateM = now;
    } else if (saveMode == QLatin1String("open")) {
        pDateM = now;
    } else if (saveMode == QLatin1String("openPref") && pDateM.isValid()) {
        // Rewriting the window settings is no change of the document: the
        // file keeps the modification date it had.
        FileMeta::setModified(pDoc, pDateM);
    }
    return true;
}
