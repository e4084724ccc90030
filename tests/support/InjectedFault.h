#pragma once

#include <QString>

#include <functional>

// Faults at the program's named steps (see FaultPoint): while an object
// lives, the step named point fails for every path that contains pathPart.
// killedAt() runs work in a forked copy of the test process that is killed
// outright when it reaches such a step, as a crash or a power cut would end
// the program there.
class InjectedFault
{
public:
    InjectedFault(const QString &point, const QString &pathPart);
    ~InjectedFault();
    InjectedFault(const InjectedFault &) = delete;
    InjectedFault &operator=(const InjectedFault &) = delete;

    // True when the child was killed at the step; false when it ran work to
    // its end without reaching it.
    static bool killedAt(const QString &point, const QString &pathPart, const std::function<void()> &work);
    // Runs work in a forked copy of the test process that is killed outright
    // at the step-th named step it reaches, whatever the step and its file,
    // or, when it reaches fewer (or step is 0), once work is done, as a run
    // that ends without its quit. True when it was killed at a step.
    static bool killedAtStep(int step, const std::function<void()> &work);
    // Runs work in a forked copy of the test process that is killed outright
    // once work has run, before anything else (a quit above all) can follow:
    // what work left on disk is what the next start finds. True when the
    // child was killed so.
    static bool killedAfter(const std::function<void()> &work);
};
