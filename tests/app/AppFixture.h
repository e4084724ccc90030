#pragma once

#include "app/App.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "seams/Menu.h"
#include "shared/Globals.h"

#include "FakeDocWindows.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <memory>

// The application object of one test, with a temporary home, scripted
// answers, plain document windows and a fixed today (2010-05-20).
class AppFixture
{
public:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<ScriptedUi> ui;
    std::unique_ptr<App> app;
    FakeDocWindows windows;
    QStringList log;     // what the document windows were opened with
    bool option = false; // the Option key, as the application reads it

    void start()
    {
        home = std::make_unique<TestHome>();
        ui = std::make_unique<ScriptedUi>();
        Clock::set(QDateTime(QDate(2010, 5, 20), QTime(9, 0)));
        log.clear();
        option = false;
        windows.log = &log;
        newApp();
    }

    // A new application object over fresh shared state, as at a new start.
    void newApp()
    {
        app.reset();
        Globals::resetState();
        app = std::make_unique<App>();
        app->setOpeningPause(0);
        app->setOptionKeyProbe([this] { return option; });
        app->setDocWindowFactory(&windows);
        app->InitRscs();
    }

    void stop()
    {
        app.reset();
        windows.made.clear();
        Menu::instance().removeDocEntriesAfterFirst();
        ui.reset();
        Clock::reset();
        AppPaths::clearOverrides();
        home.reset();
    }
};
