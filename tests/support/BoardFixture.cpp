/*
 * Sets up a test's board world: a temporary home holding a documents folder and its backup folder,
 * with shared state reset and the clock fixed. makeBoard saves boards there, and prepareWindows
 * loads what windows draw with.
 */
#include "BoardFixture.h"

#include "board/BoardDB.h"
#include "platform/Clock.h"
#include "services/ColorTables.h"
#include "services/DataFiles.h"
#include "services/MessageTable.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"
#include "shared/GlobalsStyle.h"

#include <QTextDocument>
#include <QtTest>

BoardFixture::BoardFixture(const QDateTime &now)
    : m_home(std::make_unique<TestHome>())
    , m_ui(std::make_unique<ScriptedUi>())
{
    Globals::resetState();
    Globals::setBackupsDisabled(false);
    m_docs = m_home->makeFolder(QStringLiteral("書類"));
    m_backup = m_home->makeFolder(QStringLiteral("書類/Backup"));
    // Slot 19 holds the documents folder, and slot 12 names the backup folder inside it, matching
    // the folder made above.
    Globals::gPrefS[19] = m_docs;
    Globals::gPrefS[12] = QStringLiteral("Backup/");
    Clock::set(now);
}

BoardFixture::~BoardFixture()
{
    Clock::reset();
    m_ui.reset();
    m_home.reset();
}

void BoardFixture::prepareWindows() const
{
    MessageTable::InitRscs();
    ColorTables::initColor(Globals::gClr);
    DataFiles::InitHoldayName();
    DataFiles::OpenDays();
    const QDate today = Clock::today();
    Globals::gYY = today.year();
    Globals::gMM = today.month();
    Globals::gDD = today.day();
}

QString BoardFixture::makeBoard(const QString &name, const std::function<void(BoardDB &)> &edit) const
{
    BoardDB board;
    board.InitAppB();
    if (edit)
        edit(board);
    // The path is set after edit runs, so edit cannot change where the board is saved.
    board.pDoc = m_docs + name;
    return board.SaveBDBclass() ? board.pDoc : QString();
}

void BoardFixture::addText(BoardDB &board, qint32 y, qint32 m, qint32 d, const QString &text)
{
    QTextDocument doc;
    doc.setPlainText(text);
    // On failure QVERIFY fails the current test and returns from here; the three trailing
    // arguments stay empty.
    QVERIFY(board.AddRDB2(y, m, d, Globals::gStyleGet(doc), {}, {}, {}));
}
