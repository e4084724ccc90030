#pragma once

#include <QString>

// The look of the repeat-card step at one card document before it is
// opened: its pages are read through the direct reader (never written, safe
// on any thread, telling nothing) to see whether a repeating card has come
// due (or has something to tell). Only such a document, or one the look
// cannot vouch that the step's own load would read whole, is then opened
// for writing: a document is left alone only when nothing is due in it and
// it opens as the editor opens it, so that every document the step cannot
// read is named to the user by the step.
class RepeatCardCheck
{
public:
    enum class Verdict {
        NotDue, // nothing to add, and the step's load reads it: the document is left alone
        Due,    // a repeating card has come due, or its repeat is to be told of
        Unread, // the look could not vouch for it: the full reading decides
    };

    static Verdict of(const QString &path);
};
