#pragma once

#include "platform/Ui.h"
#include "shared/ReaderPool.h"

#include <QThreadPool>

#include <QTest>

// Fails the running test when, during its own lifetime, the Ui was called
// from a thread other than the main one: only the main thread talks to the
// user (a message, a question, the assistant's pose, a walk's progress).
// Reads that a cancelled walk left running are counted too: the check
// waits for them before it looks. Kept by the scripted Ui and by each test
// home, so that every test that sets either up is checked.
class UiThreadCheck
{
public:
    UiThreadCheck() = default;
    ~UiThreadCheck()
    {
        ReaderPool::get().waitForDone();
        if (Ui::callsOffMainThread() != m_before && QTest::currentTestFunction())
            QTest::qFail("the Ui was called from a thread other than the main one", __FILE__, __LINE__);
    }
    UiThreadCheck(const UiThreadCheck &) = delete;
    UiThreadCheck &operator=(const UiThreadCheck &) = delete;

private:
    int m_before = Ui::callsOffMainThread();
};
