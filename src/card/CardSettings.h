#pragma once

#include <QString>
#include <QtGlobal>

class CardDB;

// The four settings of a card document that its settings dialog edits, as
// the dialog's controls show them: scrambled bodies (pPref 10), protection
// by the password (pPref 9 and pPass), the toolbar display (pPref 6) and
// styled bodies (pPref 4).
struct CardSettings {
    bool scrambled = false;
    bool protectedByPassword = false;
    bool passwordEditable = false; // the protection box can be changed
    int toolbarRow = 0;            // 0 icons and captions, 1 icons, 2 captions
    bool smallToolbar = false;
    bool styled = false;

    // What writing the settings does to the document's password.
    enum class PasswordChange {
        Kept,        // the box as the document is: its password, or none, stays
        Set,         // the box newly ticked: the application's password
        Removed,     // the box newly cleared: no password
        Unavailable, // the box newly ticked without an application password
    };

    // The settings of document. appProtection: the application offers
    // document protection (gPref(19) is 1).
    static CardSettings of(const CardDB &document, bool appProtection);
    PasswordChange passwordChange(const CardDB &document, const QString &appPassword) const;
    // Writes settings into document and marks it changed. Only a changed box
    // changes the password: ticked, the document takes the application's
    // password appPassword (when there is one); cleared, it has none. The
    // protection setting follows the password the document then has.
    void applyTo(CardDB &document, const QString &appPassword) const;
};
