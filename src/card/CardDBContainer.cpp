// Reading and writing a whole card document container.
#include "CardDB.h"

#include "board/MemberReader.h"
#include "card/CardTransferJournal.h"
#include "platform/Clock.h"
#include "platform/DocContainer.h"
#include "platform/FileMeta.h"

#include <QFileInfo>

namespace {

const QString kHeader = QStringLiteral("header");
const QString kPref = QStringLiteral("pref");
const QString kPref2 = QStringLiteral("pref2");
const QString kItems = QStringLiteral("items");
const QString kItems2 = QStringLiteral("items2");
const QString kFcard = QStringLiteral("fcard");

} // namespace

qint32 CardDB::LoadContent(const QString &path, bool readPages)
{
    m_told = false;
    pDoc = path;
    DocContainer doc;
    if (!doc.open(path)) {
        fail(doc.errorString());
        return 1;
    }
    // The members are read into a copy, so that a document that cannot be
    // read whole leaves this one as it was: a half-read document must never
    // be saved over a good file.
    CardDB loaded = *this;
    bool scrambled = false;
    MemberReader members(doc);
    using Optional = std::optional<QByteArray>;
    bool ok = members.read(kHeader, [&](const QByteArray &m) { return loaded.LoadContentHead(m, &scrambled); })
              && members.read(kPref, [&](const QByteArray &m) { return loaded.LoadContentPref(m); })
              && members.read(kPref2, [&](const QByteArray &m) { return loaded.LoadContentPref2(m); });
    if (ok && readPages) {
        const qint32 count = loaded.pPref[2];
        ok = members.read(kItems, [&](const QByteArray &m) { return loaded.LoadContentItem(m, count, scrambled); })
             && members.readOptional(kItems2, [&](const Optional &m) { return loaded.LoadContentItem2(m, count); })
             && members.readOptional(kFcard, [&](const Optional &m) { return loaded.LoadContentFcard(m, count); });
    }
    m_told = loaded.m_told;
    if (!ok) {
        fail(members.errorString());
        return 1;
    }
    if (loaded.pInitPage < 0)
        loaded.pInitPage = qMax(0, loaded.pPref[1]);
    if (readPages)
        loaded.pInitPage = qBound<qint32>(0, loaded.pInitPage, qMax<qint32>(0, loaded.pPref[2] - 1));
    loaded.pDateC = doc.creationDate();
    loaded.pDocName = QFileInfo(path).fileName();
    loaded.m_error = m_error;
    *this = std::move(loaded);
    return 0;
}

QList<std::pair<QString, QByteArray>> CardDB::membersFor(const QString &saveMode, const QString &file,
                                                         QHash<QString, MemberSource> *sources)
{
    if (saveMode == QLatin1String("openPref"))
        return {{kPref2, SaveContentPref2()}};
    QList<std::pair<QString, QByteArray>> members;
    if (saveMode != QLatin1String("repeat"))
        members.append({kHeader, SaveContentHead()});
    members.append({kPref, SaveContentPref()});
    if (saveMode != QLatin1String("repeat"))
        members.append({kPref2, SaveContentPref2()});
    members.append({kItems, QByteArray()});
    sources->insert(kItems, itemsSource());
    members.append({kItems2, SaveContentItem2()});
    members.append({kFcard, SaveContentFcard()});
    // A save that can forward cards says, in the same transaction, that it
    // reached the document, and keeps saying so for the earlier saves whose
    // cards still wait for the diary board.
    if (saveMode != QLatin1String("repeat"))
        members.append({CardTransferJournal::savesMember(), CardTransferJournal::savesFor(file, m_save)});
    return members;
}

bool CardDB::SaveContent0(const QString &saveMode, const QString &file)
{
    const QStringList known = {QStringLiteral("new"), QStringLiteral("newNavi"), QStringLiteral("open"),
                               QStringLiteral("repeat"), QStringLiteral("openPref")};
    if (!known.contains(saveMode))
        return true;
    DocContainer::Sources sources;
    const QList<DocContainer::Member> members = membersFor(saveMode, file, &sources);
    if (saveMode.startsWith(QLatin1String("new"))) {
        QString error;
        const QDateTime created = m_saveTime.isValid() ? m_saveTime : Clock::now();
        return DocContainer::writeNew(file, kKind, kCreator, created, members, &error, sources) || fail(error);
    }
    if (saveMode == QLatin1String("openPref"))
        return writeInPlace(members, file);
    // A save of the cards writes the document anew beside it and renames it
    // into place: a save in place holds every page it changes in memory
    // until its commit, fresh memory at every save, and syncs a journal of
    // the old pages besides. A file that is gone or is no container is
    // reported as such by the container.
    const QByteArray kind = DocContainer::kindOf(file);
    if (!kind.isEmpty() && kind != kKind)
        return fail(QStringLiteral("カードの書類ではありません"));
    QString error;
    return DocContainer::rewrite(file, members, &error, &m_repaired, sources) || fail(error);
}

bool CardDB::writeInPlace(const QList<std::pair<QString, QByteArray>> &members, const QString &file)
{
    DocContainer doc;
    const bool ok = doc.open(file, true) && doc.kind() == kKind && doc.writeMembers(members);
    m_repaired = doc.wasRebuilt();
    return ok || fail(doc.errorString().isEmpty() ? QStringLiteral("カードの書類ではありません") : doc.errorString());
}

bool CardDB::SaveContent(const QString &saveMode, const QString &file)
{
    m_saveTime = Clock::now();
    m_repaired = false;
    const bool ok = SaveContent0(saveMode, file);
    const QDateTime now = m_saveTime;
    m_saveTime = QDateTime();
    if (!ok)
        return false;
    if (saveMode == QLatin1String("new") || saveMode == QLatin1String("newNavi")) {
        pDateC = now;
        pDateM = now;
    } else if (saveMode == QLatin1String("open")) {
        pDateM = now;
    } else if ((saveMode == QLatin1String("openPref") || saveMode == QLatin1String("repeat"))
               && pDateM.isValid()) {
        // Window settings and cards added at start-up are no change of the
        // document: the file keeps the modification date it had.
        FileMeta::setModified(file, pDateM);
    }
    return true;
}
