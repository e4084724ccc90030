#pragma once

#include "phrases/Phrase.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The phrase list files: one text file per list in the folder "Smsg" of the
// support folder, named by the list's name. Each line holds a phrase and its
// tag, separated by a tab; current files are UTF-8, files of the previous
// generation Mac Japanese.
class PhraseFile
{
public:
    // What reading a file found.
    struct Contents {
        QList<Phrase> rows;
        // The file exists but could not be read as a phrase list (unreadable,
        // or binary): its rows are empty.
        bool damaged = false;
        // The file was not UTF-8 and was read as Mac Japanese.
        bool converted = false;
    };

    static QString defaultName() { return QStringLiteral("SmsgDefault"); }
    // Why name cannot name a list, in words for the user; empty when it can.
    // A list's file "<name>.txt" takes a name the user may give a file: a
    // plain name inside the folder, never a path that leads out of it, one
    // that every listing of the lists shows.
    static QString listNameRefusal(const QString &name);
    static bool isListName(const QString &name) { return listNameRefusal(name).isEmpty(); }
    // The folder of the list files, ending in "/".
    static QString listFolder();
    // Whether two list names are the same name (letter case aside).
    static bool sameName(const QString &a, const QString &b);
    // The names of the lists whose files lie in the folder (".txt" in any
    // letter case), the default list's included, in name order.
    static QStringList listNames();
    // The file of the list name, "<name>.txt" (the default list for a name that cannot
    // name a file).
    static QString pathOf(const QString &name);

    // A missing file is an empty list.
    static Contents read(const QString &path);
    static Contents parse(const QByteArray &bytes);
    // The row as a line of the file holds it: line breaks, and in the tag
    // the tab that ends the phrase, become spaces.
    static Phrase storable(const Phrase &row);
    static QByteArray format(const QList<Phrase> &rows);
    // Writes the rows durably (the old file stays whole when the write
    // fails), making the folder when needed; false on failure.
    static bool write(const QString &path, const QList<Phrase> &rows);
};
