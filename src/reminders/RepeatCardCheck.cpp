#include "reminders/RepeatCardCheck.h"

#include "card/CardDB.h"
#include "platform/ContainerSnapshot.h"
#include "search/DocumentReader.h"

namespace {

// Whether the step's own load would take the document the look found
// nothing due in: the container opens with every page checked (from the
// bytes the look read), and the members the look passes over are sound. A
// document it would refuse goes to that load, which tells the user.
bool stepLoadsIt(const ContainerSnapshot &doc, CardDB &looked)
{
    if (!doc.opensWhole())
        return false;
    const std::optional<QByteArray> pref2 = doc.member(QStringLiteral("pref2"));
    return pref2 && looked.LoadContentPref2(*pref2)
           && looked.LoadContentFcard(doc.member(QStringLiteral("fcard")), looked.pPref.value(2));
}

} // namespace

RepeatCardCheck::Verdict RepeatCardCheck::of(const QString &path)
{
    CardDB card;
    card.pPath = path;
    ContainerSnapshot doc;
    // The repeat step reads every document, whatever its password.
    if (!doc.open(path) || DocumentReader::card(doc, card, [](const QString &) { return true; }) != DocumentReader::Outcome::Read)
        return Verdict::Unread;
    if (card.hasRepeatWork())
        return Verdict::Due;
    return stepLoadsIt(doc, card) ? Verdict::NotDue : Verdict::Unread;
}
