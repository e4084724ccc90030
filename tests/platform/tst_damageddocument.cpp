#include "../board/FakeBoardHost.h"
#include "../card/FakeCardHost.h"

#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "platform/DocContainer.h"
#include "platform/FileMeta.h"
#include "shared/Globals.h"

#include "BoardFixture.h"
#include "DamagedFile.h"

#include <QtTest>

#include <functional>

namespace {

enum class Kind { Board, Card };
enum class Action { Close, Save, SaveAs };
// Damages the document at path, where it concerns a member, either one
// that is needed or optional, one the load may find missing; false when the
// damage could not be made.
using Damage = std::function<bool(const QString &path, const QString &optional)>;

const QString kRepaired = QStringLiteral("修復しました");

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Some bytes from the middle of the document's record member, as stored.
QByteArray storedItems(const QString &path)
{
    DocContainer doc;
    const QByteArray items =
        doc.open(path) ? doc.member(QStringLiteral("items")).value_or(QByteArray()) : QByteArray();
    return items.mid(items.size() / 2, 16);
}

// The members a document would store now: what reopening it must give back.
QList<QByteArray> membersOf(BoardDB &board)
{
    return {board.SaveContentHead(), board.SaveContentPref(), board.SaveContentPref2(),
            board.SaveContentPref3(), board.SaveContentHday(), board.SaveContentItem()};
}

QList<QByteArray> membersOf(CardDB &card)
{
    return {card.SaveContentHead(), card.SaveContentPref(), card.SaveContentPref2(),
            card.SaveContentItem(), card.SaveContentItem2(), card.SaveContentFcard()};
}

} // namespace

Q_DECLARE_METATYPE(Damage)

// A document that opened is never left unopenable: whatever damage the open
// check lets through, closing it with its window settings, Save and Save As
// leave a document that opens with the members the window held, or the
// document is refused at open and left as it is.
class TestDamagedDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void neverLeftUnopenable_data();
    void neverLeftUnopenable();

private:
    QString makeBoard();
    QString makeCard();
    // Opens the document at path as its window does.
    bool open(Kind kind, const QString &path);
    // Does what the user does in the window; Save As saves as saveAsPath.
    bool act(Kind kind, Action action, const QString &saveAsPath);
    QList<QByteArray> members(Kind kind);

    std::unique_ptr<BoardFixture> m_fix;
    BoardDB m_board;
    CardDB m_card;
    FakeBoardHost m_boardHost;
    FakeCardHost m_cardHost;
};

void TestDamagedDocument::init()
{
    // The real clock: today lies after the last year a board or card holds.
    m_fix = std::make_unique<BoardFixture>(QDateTime::currentDateTimeUtc());
    m_board = BoardDB();
    m_card = CardDB();
    m_boardHost = FakeBoardHost();
    m_cardHost = FakeCardHost();
}

void TestDamagedDocument::cleanup()
{
    m_fix.reset();
}

QString TestDamagedDocument::makeBoard()
{
    return m_fix->makeBoard(QStringLiteral("日記.qzb"), [](BoardDB &board) {
        for (int day = 1; day <= 28; ++day)
            BoardFixture::addText(board, 2012, 2, day, QStringLiteral("二月%1日の記録。晴れのち曇り。").arg(day));
        board.pPref3[1] = 7;
    });
}

QString TestDamagedDocument::makeCard()
{
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.pPage.clear();
    for (int i = 1; i <= 40; ++i) {
        card.InitPage(2012, 2, 1 + i % 28);
        card.pPage.last().insert(CardPage::Heading, QStringLiteral("打ち合わせ %1").arg(i));
    }
    card.pDoc = m_fix->docs() + QStringLiteral("予定.qzc");
    return card.SaveContent(QStringLiteral("new"), card.pDoc) ? card.pDoc : QString();
}

bool TestDamagedDocument::open(Kind kind, const QString &path)
{
    if (kind == Kind::Board) {
        m_board = BoardDB();
        m_board.pBwin = &m_boardHost;
        m_board.pIdxPath = path;
        m_board.pDateM = FileMeta::modified(path);
        return m_board.InitAppB();
    }
    m_card = CardDB();
    m_card.pPath = path;
    m_card.pCwin = &m_cardHost;
    if (!m_card.InitApp())
        return false;
    m_cardHost.rows.clear();
    for (qint32 i = 0; i < m_card.pPage.size(); ++i)
        m_cardHost.rows << i;
    return true;
}

bool TestDamagedDocument::act(Kind kind, Action action, const QString &saveAsPath)
{
    if (action == Action::SaveAs)
        m_fix->ui().answerPath(saveAsPath);
    const QString name = QFileInfo(saveAsPath).fileName();
    if (kind == Kind::Board)
        return action == Action::Close ? m_board.SaveBDBrscs(false) : m_board.SaveBDB(name, action == Action::SaveAs);
    return action == Action::Close ? m_card.SaveFileRscs(false) : m_card.SaveFile(name, action == Action::SaveAs);
}

QList<QByteArray> TestDamagedDocument::members(Kind kind)
{
    return kind == Kind::Board ? membersOf(m_board) : membersOf(m_card);
}

void TestDamagedDocument::neverLeftUnopenable_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("optional");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("told"); // that the document was repaired

    struct Row {
        const char *name;
        bool opens;
        bool tableAndIndexDisagree;
        Damage damage;
    };
    const Row rows[] = {
        {"index entry missing", true, true, DamagedFile::dropIndexEntry},
        {"index entry of a needed member missing", false, true,
         [](const QString &p, const QString &) { return DamagedFile::dropIndexEntry(p, QStringLiteral("pref")); }},
        {"index entry without row", true, true, DamagedFile::orphanIndexEntry},
        {"row with a wrong name", true, true,
         [](const QString &p, const QString &) { return DamagedFile::renameRow(p, "pref2", "prefX"); }},
        {"index page content changed", true, true,
         [](const QString &p, const QString &optional) {
             QString changed = optional;
             changed.back() = QLatin1Char('x');
             return DamagedFile::changeIndexKey(p, optional, changed);
         }},
        {"record bytes changed", true, false,
         [](const QString &p, const QString &) { return DamagedFile::changeDataByte(p, storedItems(p)); }},
    };
    const std::pair<const char *, Action> actions[] = {
        {"close", Action::Close}, {"Save", Action::Save}, {"Save As", Action::SaveAs}};
    const std::tuple<const char *, Kind, QString> kinds[] = {{"board", Kind::Board, QStringLiteral("pref3")},
                                                             {"card", Kind::Card, QStringLiteral("fcard")}};
    for (const auto &[kindName, kind, optional] : kinds) {
        for (const Row &row : rows) {
            for (const auto &[actionName, action] : actions) {
                // A board's Save writes the document anew anyway.
                const bool inPlace = action == Action::Close || (action == Action::Save && kind == Kind::Card);
                QTest::addRow("%s, %s, %s", kindName, row.name, actionName)
                    << kind << optional << row.damage << action << row.opens
                    << (row.opens && row.tableAndIndexDisagree && inPlace);
            }
        }
    }
}

void TestDamagedDocument::neverLeftUnopenable()
{
    QFETCH(Kind, kind);
    QFETCH(QString, optional);
    QFETCH(Damage, damage);
    QFETCH(Action, action);
    QFETCH(bool, opens);
    QFETCH(bool, told);
    const QString path = kind == Kind::Board ? makeBoard() : makeCard();
    QVERIFY(!path.isEmpty());
    QVERIFY(damage(path, optional));
    const QByteArray damaged = fileBytes(path);

    QCOMPARE(open(kind, path), opens);
    if (!opens) {
        QCOMPARE(fileBytes(path), damaged);
        return;
    }
    const QString saveAsPath =
        m_fix->docs() + (kind == Kind::Board ? QStringLiteral("別名.qzb") : QStringLiteral("別名.qzc"));
    QVERIFY(act(kind, action, saveAsPath));
    const QStringList messages = m_fix->ui().messages();
    QCOMPARE(messages.size(), told ? 1 : 0);
    QCOMPARE(!messages.filter(kRepaired).isEmpty(), told);
    const QList<QByteArray> expected = members(kind);

    const QString saved = action == Action::SaveAs ? saveAsPath : path;
    if (action == Action::SaveAs)
        QCOMPARE(fileBytes(path), damaged);
    QVERIFY(open(kind, saved));
    QCOMPARE(members(kind), expected);
    DocContainer doc;
    QVERIFY(doc.open(saved, true));
    QVERIFY(doc.isWhole());
}

QTEST_MAIN(TestDamagedDocument)
#include "tst_damageddocument.moc"
