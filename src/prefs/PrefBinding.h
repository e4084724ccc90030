#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class PrefDlg;

// How the controls of the preferences dialog stand for the preferences. One
// table, in the order of the dialog's pages, serves both filling the dialog
// from gPref and gPrefS and writing it back.
class PrefBinding
{
public:
    enum class Kind {
        Box,         // check box: ticked when the value is > 0; 1 or 0
        InvertedBox, // check box: ticked when the value is <= 0; 0 or 1
        Value,       // slider: the value as it is
        RowOffset,   // pop-up of "1" to "n": row value - 1; row + 1
        Number,      // number field: decimal text, values[0] to values[1]
        Radio,       // radio buttons: the button whose value it is
        Path,        // path pop-up with its dialog property (gPrefS)
        Text,        // text field (gPrefS)
        BalloonTime, // PopExplCls with PopExplTime
        ExplFile,    // pExplName into gPrefS, only when one was chosen
        AlignedBox,  // SmsgFitNavi: a box, shown only while gPref(65) is set
        Password,    // pPasswd (gPrefS), gPref(18) set, gPref(19) UsePKey
        BirthDate,   // BrnYY, BrnMM, BrnDD: gPref(index) to gPref(index + 2)
    };

    struct Entry {
        Kind kind;
        QStringList controls;  // object names; radio buttons in the order of values
        int index;             // into gPref, or gPrefS for Path, Text, ExplFile, Password
        QList<qint32> values;  // Radio: each button's value; Number: lowest and highest
        int fallback = -1;     // Radio: the button shown for any other value
        QString caption = {};  // Number: the field's name in messages
    };

    static const QList<Entry> &table();

    // The conversions of the table, testable without a window.
    static int radioButton(const Entry &entry, qint32 value);
    static qint32 radioValue(const Entry &entry, int checkedButton);
    // The balloon time: the box and the row shown (-1: the row is left as it
    // is), and back.
    static std::pair<bool, int> balloonControls(qint32 seconds);
    static qint32 balloonSeconds(bool ticked, int row);
    // The whole number a field holds (full-width digits too), nullopt for
    // any other text.
    static std::optional<int> wholeNumber(const QString &text);

    // Fills every control of the dialog from the preferences, then applies
    // the dialog's enabling rules.
    static void fill(PrefDlg &dialog);
    // Writes every control back into the preferences.
    static void writeBack(const PrefDlg &dialog);
    // Makes the dialog, fills it, runs it and writes it back when the user
    // saved; true when it was saved.
    static bool run();
};
