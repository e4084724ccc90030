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

    // The settings of document. appProtection: the application offers
    // document protection (gPref(19) is 1).
    static CardSettings of(const CardDB &document, bool appProtection);
    // Writes settings into document, the protected document taking the
    // application's password appPassword, and marks it changed.
    void applyTo(CardDB &document, const QString &appPassword) const;
};
