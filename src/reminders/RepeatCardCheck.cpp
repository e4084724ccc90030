#include "reminders/RepeatCardCheck.h"

#include "card/CardDB.h"
#include "search/DocumentReader.h"

RepeatCardCheck::Verdict RepeatCardCheck::of(const QString &path)
{
    CardDB card;
    // The repeat step reads every document, whatever its password.
    if (DocumentReader::card(path, card, [](const QString &) { return true; }) != DocumentReader::Outcome::Read)
        return Verdict::Unread;
    return card.hasRepeatWork() ? Verdict::Due : Verdict::NotDue;
}
