#include "search/KeywordIndexBuilder.h"

#include "card/CardDB.h"
#include "platform/KeptModified.h"
#include "platform/Ui.h"
#include "search/DocumentReader.h"
#include "search/KeywordIndexFile.h"
#include "search/KeywordIndexTables.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// An entry for each page of the document that carries a keyword.
QList<KeywordIndexEntry> entriesOf(const QString &path, const CardDB &card)
{
    QList<KeywordIndexEntry> entries;
    for (qint32 p = 0; p < card.pPage.size(); ++p) {
        const CardPage &page = card.pPage.at(p);
        const qint32 n = page.num(CardPage::KeywordCount);
        if (n <= 0)
            continue;
        KeywordIndexEntry entry{path, p, {}};
        entry.keywords.reserve(n);
        for (qint32 k = 0; k < n; ++k)
            entry.keywords << page.text(CardPage::FirstKeyword + k);
        entries << std::move(entry);
    }
    return entries;
}

// The entries of a card document of the current kind, read on a worker
// thread as it is stored, password or not, with nothing but the keywords
// the index needs; none for a document of the previous generation or one
// that cannot be read so.
std::optional<QList<KeywordIndexEntry>> readEntries(const QString &path)
{
    CardDB card;
    const auto anyPassword = [](const QString &) { return true; };
    if (DocumentReader::card(path, card, anyPassword, CardDB::Reading::Keywords) != DocumentReader::Outcome::Read)
        return std::nullopt;
    return entriesOf(path, card);
}

} // namespace

bool KeywordIndexBuilder::isIndexed(const QString &path)
{
    return Globals::gFileMatch(path, CardDB::kCreator, CardDB::kKind)
        || Globals::gFileMatch(path, CardDB::kCreator, CardDB::kOldKind);
}

void KeywordIndexBuilder::addDocument(const QString &path)
{
    CardDB card;
    card.pPath = path;
    if (!card.InitAppClass(true, false)) {
        m_unread.append({path, card.errorString()});
        return;
    }
    m_entries << entriesOf(path, card);
}

bool KeywordIndexBuilder::collect(FolderWalk &walk)
{
    using Read = std::optional<QList<KeywordIndexEntry>>;
    const QStringList files = walk.files(isIndexed);
    // Read on worker threads, with the event loop running while a large
    // document is read, so that a cancel, a close or a quit is heard at once.
    // A document of the previous generation, or one the worker could not
    // read, is read here as a window opens it, which names the cause.
    return walk.visitRead<Read>(
        files, [files](qsizetype i) { return readEntries(files.at(i)); },
        [this](const QString &path, Read read) {
            if (read) {
                m_entries << std::move(*read);
                return;
            }
            const KeptModified kept(path);
            addDocument(path);
        });
}

KeywordIndexBuilder::Outcome KeywordIndexBuilder::make(const QString &path, QObject *window,
                                                       FolderWalk::Cancelled cancelled)
{
    if (Globals::gPrefS.value(19).isEmpty()) {
        Ui::get().messageBox(QStringLiteral("Personal Folder Open Error."));
        return Outcome::NoFolder;
    }
    m_entries.clear();
    m_unread.clear();
    FolderWalk walk = FolderWalk::cardDocuments(std::move(cancelled));
    if (!collect(walk))
        return Outcome::Cancelled;
    if (!m_unread.isEmpty() || walk.unreadable() > 0) {
        const bool keep = losesEntries(path);
        tellUnread(walk.unreadable(), keep);
        if (keep)
            return Outcome::KeptEarlier;
    }
    if (m_entries.isEmpty()) {
        Globals::gCautionDlg1(window, Globals::gDialog.value(37));
        return Outcome::NoKeywords;
    }
    if (!KeywordIndexFile::save(path, KeywordIndexTables::fromEntries(m_entries))) {
        Ui::get().messageBox(QStringLiteral("TextFile Create Error."));
        return Outcome::WriteFailed;
    }
    return Outcome::Written;
}

bool KeywordIndexBuilder::losesEntries(const QString &path) const
{
    const std::optional<KeywordIndexTables> earlier = KeywordIndexFile::load(path);
    if (!earlier)
        return false;
    QSet<QString> read;
    for (const KeywordIndexEntry &entry : m_entries)
        read.insert(entry.path);
    QSet<QString> unread;
    for (const Unread &document : m_unread)
        unread.insert(document.path);
    // A document the walk could not even open (no permission) is still there.
    return std::any_of(earlier->paths.cbegin(), earlier->paths.cend(), [&](const QString &document) {
        if (read.contains(document))
            return false;
        const QFileInfo info(document);
        return unread.contains(document) || (info.exists() && !info.isReadable());
    });
}

void KeywordIndexBuilder::tellUnread(qint32 unlisted, bool kept) const
{
    QStringList lines;
    if (!m_unread.isEmpty())
        lines << QStringLiteral("次のカード書類を読み込めなかったため、キーワードを集められませんでした。");
    for (const Unread &document : m_unread) {
        const QString name = QFileInfo(document.path).fileName();
        lines << (document.cause.isEmpty() ? QStringLiteral("・%1").arg(name)
                                           : QStringLiteral("・%1（%2）").arg(name, document.cause));
    }
    if (unlisted > 0)
        lines << QStringLiteral("開けないファイルやフォルダが%1個ありました（読み取りの許可がありません）。").arg(unlisted);
    lines << (kept ? QStringLiteral("これらの書類のキーワードが失われないよう、以前のインデックスをそのまま残しました。")
                   : QStringLiteral("これらの書類を除いてインデックスを作成します。"));
    Ui::get().messageBox(lines.join(QLatin1Char('\n')));
}
