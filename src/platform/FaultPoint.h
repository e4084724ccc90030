#pragma once

#include <QString>

#include <functional>

// Named steps in the writing of files (a folder sync after a rename, the
// moments between the writes of a save) at which a test can stop the
// process, as a crash would, or make the step fail, as a failing disk
// would. The program installs no handler: every step then goes on as usual.
class FaultPoint
{
public:
    // Asked at each step with its name and the file it is about; returns
    // true when the step is to fail.
    using Handler = std::function<bool(const QString &point, const QString &path)>;

    static void install(Handler handler);
    static void remove();
    // True when the installed handler makes this step fail.
    static bool fails(const QString &point, const QString &path);
};
