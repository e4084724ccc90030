#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The keyword index file "keyref" in the preference folder, as the card
// window offers its keywords: the first line is skipped, the second holds
// the count D as decimal text (no number counts as 0), and the next D lines
// are the keywords in file order.
class KeywordIndexFile
{
public:
    static QString fileName() { return QStringLiteral("keyref"); }
    // The file's path in the preference folder.
    static QString path();
    // The keywords of the file at path; nullopt when it does not exist or
    // cannot be read. A file shorter than its count gives the lines it has.
    static std::optional<QStringList> read(const QString &path);
};
