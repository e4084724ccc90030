#pragma once

#include "ScriptedUi.h"
#include "TestHome.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class BoardDB;

// One test's world for board documents: a temporary home with a documents
// folder and its backup folder, the scripted Ui, the shared state reset and
// the clock set to now. Everything goes again when the fixture goes.
class BoardFixture
{
public:
    explicit BoardFixture(const QDateTime &now);
    ~BoardFixture();
    BoardFixture(const BoardFixture &) = delete;
    BoardFixture &operator=(const BoardFixture &) = delete;

    TestHome &home() { return *m_home; }
    ScriptedUi &ui() { return *m_ui; }
    // The documents folder and its backup folder, ending in "/".
    const QString &docs() const { return m_docs; }
    const QString &backup() const { return m_backup; }

    // What a board window draws with: the message table, the colour table,
    // the holiday names and day flags, and today at the clock's date.
    void prepareWindows() const;

    // Writes a new board, changed by edit, as name in the documents folder;
    // its path, or empty when it could not be written.
    QString makeBoard(const QString &name, const std::function<void(BoardDB &)> &edit = {}) const;

    // Stores text as the day's record.
    static void addText(BoardDB &board, qint32 y, qint32 m, qint32 d, const QString &text);

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
    QString m_docs;
    QString m_backup;
};
