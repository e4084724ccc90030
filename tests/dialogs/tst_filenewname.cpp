/*
 * Tests the name dialog FileNewName through its widgets. make() sets pMode and pExtn, which
 * InitApp() reads to lay out the dialog, and then shows it; the mode NewBoard, NewCard or Rename
 * decides the title, which check boxes show and the window height. init() puts the built-in
 * message table entry into Globals::gDialog[15] and points Globals::gPrefS[19] at a Documents
 * folder in the test home, and cleanup() clears that path, so these globals are set before any
 * dialog is built. ScriptedUi records messages and questions and supplies scripted file choices.
 */
#include "dialogs/FileNewName.h"

#include "controls/TextFieldJP2.h"
#include "Screenshot.h"
#include "ScriptedUi.h"
#include "services/MessageTable.h"
#include "shared/Globals.h"
#include "TestHome.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Clicks a check box on its box, as a user does.
void clickBox(QCheckBox *box)
{
    // Clicks 8 pixels from the left at mid-height, so the click lands at the box's left end rather
    // than at the centre of the widget.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

} // namespace

// The navigator's name dialog, driven through its controls.
class TestFileNewName : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutPerMode_data();
    void layoutPerMode();
    void done_data();
    void done();
    void cancelKeepsNoResult();
    void extensionLabelFollowsBox();
    void templateChooser();
    void screenshot();

private:
    std::unique_ptr<FileNewName> make(const QString &mode, const QString &extension);

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
};

void TestFileNewName::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    Globals::gDialog[15] = MessageTable::builtIn(15);
    Globals::gPrefS[19] = m_home->path() + QStringLiteral("Documents/");
}

void TestFileNewName::cleanup()
{
    // Only the path is cleared here; gDialog[15] keeps the value init() gave it.
    Globals::gPrefS[19].clear();
    m_ui.reset();
    m_home.reset();
}

std::unique_ptr<FileNewName> TestFileNewName::make(const QString &mode, const QString &extension)
{
    auto dialog = std::make_unique<FileNewName>();
    dialog->pMode = mode;
    dialog->pExtn = extension;
    // InitApp runs after the fields it reads are set, and show() is needed for the isVisible
    // checks.
    dialog->InitApp();
    dialog->show();
    return dialog;
}

void TestFileNewName::layoutPerMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("openShown");
    QTest::addColumn<bool>("templateShown");
    QTest::addColumn<int>("height");
    // Each hidden row shortens the window, to 185, 155 and 135, and Done moves up by the same
    // amount, e.g. for Rename 145 - (185 - 135) = 95.
    QTest::newRow("new board") << QStringLiteral("NewBoard") << QStringLiteral("新規ボードを作成") << true << true << 185;
    QTest::newRow("new card") << QStringLiteral("NewCard") << QStringLiteral("新規カードを作成") << true << false << 155;
    QTest::newRow("rename") << QStringLiteral("Rename") << QStringLiteral("名前を変更") << false << false << 135;
}

void TestFileNewName::layoutPerMode()
{
    QFETCH(QString, mode);
    QFETCH(QString, title);
    QFETCH(bool, openShown);
    QFETCH(bool, templateShown);
    QFETCH(int, height);
    const auto dialog = make(mode, QStringLiteral("qzb"));
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->CheckOpen->isVisible(), openShown);
    // Open is ticked exactly when it is shown, while the template and extension boxes start
    // unticked in every mode.
    QCOMPARE(dialog->CheckOpen->isChecked(), openShown);
    QCOMPARE(dialog->CheckTmpl->isVisible(), templateShown);
    QVERIFY(!dialog->CheckTmpl->isChecked());
    QVERIFY(!dialog->CheckExtn->isChecked());
    QCOMPARE(dialog->height(), height);
    QCOMPARE(dialog->Done->y(), 145 - (185 - height));
    QCOMPARE(dialog->Cancel->y(), dialog->Done->y());
    // The buttons stay inside the shortened window.
    QVERIFY(dialog->Done->geometry().bottom() < height);
}

void TestFileNewName::done_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("extension");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    const QString extensionSet = QStringLiteral("拡張子は自動でセットされますので、削除して下さい。");
    // Empty names are refused whether or not the box is ticked. With the box ticked, a name ending
    // in the dialog's own extension is refused with a request to delete it, while another
    // extension or a numeric suffix passes; unticked, the name is taken as typed.
    QTest::newRow("empty") << QString() << false << false << QStringLiteral("ファイル名を指定して下さい。");
    QTest::newRow("empty with box") << QString() << true << false << QStringLiteral("ファイル名を指定して下さい。");
    QTest::newRow("plain") << QStringLiteral("日記") << true << true << QString();
    QTest::newRow("own extension typed") << QStringLiteral("日記.qzb") << true << false << extensionSet;
    QTest::newRow("other extension") << QStringLiteral("日記.txt") << true << true << QString();
    QTest::newRow("digits are no extension") << QStringLiteral("日記.2") << true << true << QString();
    QTest::newRow("as typed without box") << QStringLiteral("日記.qzb") << false << true << QString();
}

void TestFileNewName::done()
{
    QFETCH(QString, name);
    QFETCH(bool, extension);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    const auto dialog = make(QStringLiteral("NewBoard"), QStringLiteral("qzb"));
    dialog->FileName->insert(name);
    dialog->CheckExtn->setChecked(extension);
    QTest::mouseClick(dialog->Done, Qt::LeftButton);
    QCOMPARE(dialog->pReturn, accepted);
    // An accepted dialog closes, while a refused one stays open with the typed name unchanged and
    // its message recorded.
    QCOMPARE(dialog->isVisible(), !accepted);
    QCOMPARE(m_ui->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialog->FileName->text(), name);
}

void TestFileNewName::cancelKeepsNoResult()
{
    const auto dialog = make(QStringLiteral("NewCard"), QStringLiteral("qzc"));
    dialog->FileName->insert(QStringLiteral("住所録"));
    QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
    // Cancel leaves pReturn false and the result Rejected.
    QVERIFY(!dialog->pReturn);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TestFileNewName::extensionLabelFollowsBox()
{
    auto dialog = std::make_unique<FileNewName>();
    dialog->pMode = QStringLiteral("Rename");
    dialog->pExtn = QStringLiteral("qzc");
    // The caller ticks the box before the set-up; the label follows it.
    dialog->CheckExtn->setChecked(true);
    dialog->InitApp();
    dialog->show();
    // Label1 shows pExtn while the box is ticked and is emptied when it is unticked.
    QCOMPARE(dialog->Label1->text(), QStringLiteral("qzc"));
    clickBox(dialog->CheckExtn);
    QCOMPARE(dialog->Label1->text(), QString());
    clickBox(dialog->CheckExtn);
    QCOMPARE(dialog->Label1->text(), QStringLiteral("qzc"));
}

void TestFileNewName::templateChooser()
{
    const auto dialog = make(QStringLiteral("NewBoard"), QStringLiteral("qzb"));
    const QString chosen = m_home->path() + QStringLiteral("Documents/雛形.qzb");
    // Two answers are scripted: the template path for the first question and an empty path for the
    // second.
    m_ui->answerPath(chosen).answerPath(QString());
    clickBox(dialog->CheckTmpl);
    QVERIFY(dialog->CheckTmpl->isChecked());
    QCOMPARE(dialog->pPath, chosen);
    // The question names the template prompt and the board kind, and documentTest() accepts the
    // .qzb file but not a .qzc one.
    QCOMPARE(m_ui->asked(), QStringList{QStringLiteral("open: テンプレートとするファイルを選択して下さい。 (ボード)")});
    QVERIFY(m_ui->documentTest()(chosen));
    QVERIFY(!m_ui->documentTest()(m_home->path() + QStringLiteral("Documents/名簿.qzc")));
    // Unticking asks nothing; ticking again and cancelling unticks and keeps the path.
    clickBox(dialog->CheckTmpl);
    clickBox(dialog->CheckTmpl);
    QVERIFY(!dialog->CheckTmpl->isChecked());
    QCOMPARE(dialog->pPath, chosen);
    // Only ticking asks, so two questions were asked in all.
    QCOMPARE(m_ui->asked().size(), 2);
}

void TestFileNewName::screenshot()
{
    const auto dialog = make(QStringLiteral("NewBoard"), QStringLiteral("qzb"));
    dialog->FileName->insert(QStringLiteral("二〇一九年の日記"));
    dialog->CheckExtn->setChecked(true);
    // One path answer is scripted so the template box ends up ticked in the image.
    m_ui->answerPath(m_home->path() + QStringLiteral("Documents/雛形.qzb"));
    clickBox(dialog->CheckTmpl);
    QVERIFY(saveScreenshot(*dialog, QStringLiteral("filenewname_newboard.png")));
}

QTEST_MAIN(TestFileNewName)
#include "tst_filenewname.moc"
