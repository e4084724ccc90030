#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Card documents made for the tests of the keyword index and its window.
namespace KeywordCards {

// Writes a new card document at path (its folder made when missing) whose
// pages, dated 1 April 2010 and headed "見出し", carry the given keyword
// lists, one list per page; password is the document's ("no" for none).
bool write(const QString &path, const QList<QStringList> &pages, const QString &password = QStringLiteral("no"));

// How a document is stored besides its keywords.
struct Stored {
    QString password = QStringLiteral("no");
    // Its texts scrambled on disk.
    bool scrambled = false;
    // What every page links to and opens with (none when empty).
    QString link;
};
bool write(const QString &path, const QList<QStringList> &pages, const Stored &stored);

} // namespace KeywordCards
