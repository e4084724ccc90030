/*
 * Builds card documents through the program's own CardDB: a template page from InitPage is copied
 * once per keyword list, filled in, and the whole saved as a new document.
 */
#include "KeywordCards.h"

#include "card/CardDB.h"

#include <QDir>
#include <QFileInfo>

namespace KeywordCards {

// Only sets the password; every other Stored field keeps its default.
bool write(const QString &path, const QList<QStringList> &pages, const QString &password)
{
    Stored stored;
    stored.password = password;
    return write(path, pages, stored);
}

bool write(const QString &path, const QList<QStringList> &pages, const Stored &stored)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.InitPage(2010, 4, 1);
    // Copied before clearing, so each page starts from the same template; an empty pages list
    // saves a document with no pages.
    const CardPage first = card.pPage.first();
    card.pPage.clear();
    for (const QStringList &keywords : pages) {
        CardPage page = first;
        page.insert(CardPage::Heading, QStringLiteral("見出し"));
        page.insert(CardPage::KeywordCount, qint32(keywords.size()));
        for (qsizetype k = 0; k < keywords.size(); ++k)
            page.insert(CardPage::FirstKeyword + qint32(k), keywords.at(k));
        if (!stored.link.isEmpty()) {
            page.insert(CardPage::Link, stored.link);
            page.insert(CardPage::OpenWith, stored.link);
        }
        card.pPage << page;
    }
    card.pPref[10] = stored.scrambled ? 1 : 0;
    card.pPass = stored.password;
    card.pInitPage = 0;
    return card.SaveContent(QStringLiteral("new"), path);
}

} // namespace KeywordCards
