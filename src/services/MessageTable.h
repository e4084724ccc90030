#pragma once

#include <QString>
#include <QStringList>

// The numbered table of user messages that callers show as gDialog(n), and
// the assistant's texts that go with it. The built-in Japanese texts are put
// in place at start-up; the explanation file may replace them later.
class MessageTable
{
public:
    // Entries 0 to 61 may hold a built-in text; entries 9 and 24 have none.
    static constexpr int kBuiltInCount = 62;
    static constexpr int kTableSize = 101;
    static constexpr int kHelpSize = 18;

    // The built-in text of entry n; empty for an entry without one.
    static QString builtIn(int n);

    // Empties the help texts, puts every built-in text into the message table
    // (growing either to its start size when it is smaller) and sets the
    // assistant's built-in title.
    static void initRscs(QStringList &dialog, QStringList &help, QString &title);

    static QString builtInTitle();
    // The same on the shared message table and assistant texts.
    static void InitRscs();
};
