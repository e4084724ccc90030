#pragma once

#include <QString>

// The look of the repeat-card step at one card document before it is
// opened: its pages are read through the direct reader (never written, safe
// on any thread, telling nothing) to see whether a repeating card has come
// due (or has something to tell). Only such a document, or one the direct
// reader leaves to the full reading, is then opened for writing.
class RepeatCardCheck
{
public:
    enum class Verdict {
        NotDue, // nothing to add: the document is left alone
        Due,    // a repeating card has come due, or its repeat is to be told of
        Unread, // the direct reader refused it: the full reading decides
    };

    static Verdict of(const QString &path);
};
