#pragma once

#include "UiThreadCheck.h"

#include <QString>
#include <QTemporaryDir>

// A fresh home for one test: HOME and the XDG folders point into a temporary
// folder, so that nothing a test does reaches the real home. The program's
// special folders follow (preferences, support, documents).
class TestHome
{
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    // The temporary home, ending in "/".
    QString path() const;
    // A path below the home (relative name, no leading "/").
    QString file(const QString &relative) const { return path() + relative; }
    // Creates a folder below the home and returns its path ending in "/".
    QString makeFolder(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    UiThreadCheck m_threadCheck;
};
