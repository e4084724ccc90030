#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <span>

// The preference file "pref2" in the preference folder, which carries the
// numeric and string preferences and the registered boards from one run to
// the next, and the older "pref" of the previous generation, read only.
//
// Every field is a pair-coded P-string except string preferences 17 to 19,
// which are blocks. A text whose pair code does not fit a P-string is written
// as the one-character P-string "*" (never a pair code, which has an even
// length) followed by a block with the pair code.
class PrefFile
{
public:
    enum class Form {
        Current, // "pref2": UTF-8 texts, entries 17 to 19 hold alias strings
        Older,   // "pref": Shift-JIS texts, entries 17 to 19 not used
    };

    // The alias records of string preferences 17 to 19 (the program's
    // location, an unused entry and the documents folder).
    using Aliases = std::array<QByteArray, 3>;
    using ReadAliases = std::array<std::optional<QByteArray>, 3>;

    struct Target {
        std::span<qint32> pref;
        std::span<QString> prefS;
        QStringList &boards;
    };

    static QString fileName() { return QStringLiteral("pref2"); }
    static QString olderFileName() { return QStringLiteral("pref"); }

    // The file's bytes for these preferences; entries 17 to 19 are written
    // from aliases, not from prefS. The application password (string 9) is
    // written as its verifier, never in the clear.
    static QByteArray write(std::span<const qint32> pref, std::span<const QString> prefS, const QStringList &boards,
                            const Aliases &aliases = {});

    // Reads the file's fields into target. Counts are cut to the arrays, and
    // reading stops at the end of the file: what it does not hold keeps its
    // value. Then applies the fix-ups of the older form and of an empty
    // phrase list name, and turns a plain application password (string 9)
    // into its verifier. Entries 17 to 19 are not stored in prefS: the alias
    // records that the file holds for them are returned (none in the older
    // form).
    static ReadAliases read(const QByteArray &bytes, Form form, Target target);

    // Start-up: creates the preference folder when missing, else reads the
    // preference file (or tells the user there is none) into the shared
    // preferences and resolves the stored folders.
    static void OpenPref();
    // Writes the shared preferences to "pref2", when the preference folder
    // exists: when the set-up assistant finishes, when the preferences dialog
    // is saved, and at quit.
    static bool SavePrefContent();
};
