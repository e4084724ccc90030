/*
 * Moves a card document's settings to and from the dialog's struct. of reads the pPref slots and
 * the password. passwordChange compares the box with the document's current protection. applyTo
 * rewrites pPass only for Set or Removed, then records protection from the password the document
 * ends up with, and marks the document changed.
 */
#include "card/CardSettings.h"

#include "card/CardDB.h"

namespace {

constexpr int kStyled = 4;
constexpr int kToolbar = 6;
constexpr int kProtected = 9;
constexpr int kScrambled = 10;
const QString kNoPassword = QStringLiteral("no");

// A new document, never saved, has no password yet (an empty one) and is
// saved without one unless the box is ticked.
bool isProtected(const CardDB &document)
{
    // Both an empty password and the "no" marker count as unprotected.
    return !document.pPass.isEmpty() && document.pPass != kNoPassword;
}

} // namespace

CardSettings CardSettings::of(const CardDB &document, bool appProtection)
{
    CardSettings s;
    s.scrambled = document.pPref.value(kScrambled) > 0;
    s.protectedByPassword = isProtected(document);
    s.passwordEditable = appProtection || document.pPassAble;
    const qint32 toolbar = document.pPref.value(kToolbar);
    // Codes outside 0..4 keep the defaults (row 0, large); for example, 3 gives row 1 and small,
    // and 4 gives row 2 and not small.
    if (toolbar >= 0 && toolbar <= 4) {
        s.toolbarRow = toolbar / 2;
        s.smallToolbar = toolbar == 1 || toolbar == 3;
    }
    s.styled = document.pPref.value(kStyled) != 0;
    return s;
}

CardSettings::PasswordChange CardSettings::passwordChange(const CardDB &document, const QString &appPassword) const
{
    if (protectedByPassword == isProtected(document))
        return PasswordChange::Kept;
    if (!protectedByPassword)
        return PasswordChange::Removed;
    // On Unavailable, applyTo leaves pPass as it is, so slot 9 is written as unprotected.
    return appPassword.isEmpty() ? PasswordChange::Unavailable : PasswordChange::Set;
}

void CardSettings::applyTo(CardDB &document, const QString &appPassword) const
{
    const PasswordChange change = passwordChange(document, appPassword);
    if (change == PasswordChange::Set || change == PasswordChange::Removed)
        document.pPass = protectedByPassword ? appPassword : kNoPassword;
    document.pPref[kProtected] = isProtected(document) ? 1 : 0;
    document.pPref[kScrambled] = scrambled ? 1 : 0;
    // This reverses of, except that row 2 is always stored as 4 and its small flag is dropped.
    document.pPref[kToolbar] = toolbarRow == 2 ? 4 : 2 * toolbarRow + (smallToolbar ? 1 : 0);
    document.pPref[kStyled] = styled ? 1 : 0;
    document.wChanged(true);
}
