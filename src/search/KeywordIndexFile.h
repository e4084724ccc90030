#pragma once

#include "search/KeywordIndexTables.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The keyword index file "keyref" in the preference folder: text lines
// ending in LF (a CR before it is accepted), one value per line:
//   "keyref"; D; the D distinct keywords; their D block starts;
//   N; the N values of the pointer table; E; the E entry paths.
// Numbers are plain decimal (no sign, no leading zero); texts are UTF-8.
// A keyword or path that holds a line break is written with one escape,
// the same for the writer and every reader: "\" becomes "\\", a LF "\n"
// and a CR "\r"; any other text stands as it is.
//
// A file that breaks this layout (a count beyond the lines that follow, a
// line that is no number where one belongs, a block outside the pointer
// table, lines after the last path) counts as no file: nothing of it is
// offered. The first line is not tested.
class KeywordIndexFile
{
public:
    static QString fileName() { return QStringLiteral("keyref"); }
    // The file's path in the preference folder.
    static QString path();

    static QString escape(const QString &text);
    static QString unescape(const QString &line);

    // The file's bytes for tables.
    static QByteArray format(const KeywordIndexTables &tables);
    // Writes the file through the durable write; false, the earlier file
    // kept, when it cannot be written.
    static bool save(const QString &path, const KeywordIndexTables &tables);
    // The tables of the file at path; nullopt when it does not exist, cannot
    // be read or is not laid out as above.
    static std::optional<KeywordIndexTables> load(const QString &path);
    // The keywords of the file at path, in file order, as the card window
    // offers them; nullopt as for load.
    static std::optional<QStringList> read(const QString &path);
};
