#include "search/KeywordIndexBuilder.h"

#include "card/CardDB.h"
#include "platform/Ui.h"
#include "search/KeywordIndexFile.h"
#include "search/KeywordIndexTables.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"

bool KeywordIndexBuilder::isIndexed(const QString &path)
{
    return Globals::gFileMatch(path, CardDB::kCreator, CardDB::kKind)
        || Globals::gFileMatch(path, CardDB::kCreator, CardDB::kOldKind);
}

void KeywordIndexBuilder::addDocument(const QString &path)
{
    CardDB card;
    card.pPath = path;
    if (!card.InitAppClass(true, false))
        return;
    for (qint32 p = 0; p < card.pPage.size(); ++p) {
        const CardPage &page = card.pPage.at(p);
        const qint32 n = page.num(CardPage::KeywordCount);
        if (n <= 0)
            continue;
        KeywordIndexEntry entry{path, p, {}};
        entry.keywords.reserve(n);
        for (qint32 k = 0; k < n; ++k)
            entry.keywords << page.text(CardPage::FirstKeyword + k);
        m_entries << std::move(entry);
    }
}

bool KeywordIndexBuilder::collect(FolderWalk &walk)
{
    const QStringList files = walk.files(isIndexed);
    return walk.visit(files, [this](const QString &path) { addDocument(path); });
}

KeywordIndexBuilder::Outcome KeywordIndexBuilder::make(const QString &path, QObject *window,
                                                       FolderWalk::Cancelled cancelled)
{
    if (Globals::gPrefS.value(19).isEmpty()) {
        Ui::get().messageBox(QStringLiteral("Personal Folder Open Error."));
        return Outcome::NoFolder;
    }
    m_entries.clear();
    FolderWalk walk = FolderWalk::cardDocuments(std::move(cancelled));
    if (!collect(walk))
        return Outcome::Cancelled;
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
