/*
 * Tests the list editor DataEditDlg, which also holds board files when pMode is 1, the chooser
 * DataPopDlg, and the KeywordText helpers that clean and check keyword text. init() and cleanup()
 * give each test function its own TestHome and ScriptedUi; the tests use ScriptedUi to script
 * answers to questions and to collect messages. The editor is driven through its FolderList tree
 * and its Save and Cancel buttons, and checked through pMode, pKmax and pCng. Modal runs use
 * ModalDriver, whose callback acts on the dialog once it is shown, so exec() returns without a
 * user.
 */
#include "dialogs/DataEditDlg.h"
#include "dialogs/DataPopDlg.h"
#include "search/KeywordText.h"

#include "ModalDriver.h"
#include "Screenshot.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

class TestDataDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keywordCleaned_data();
    void keywordCleaned();
    void renameChecked_data();
    void renameChecked();
    void deleteKeyRemovesSelectedRow_data();
    void deleteKeyRemovesSelectedRow();
    void draggedRowKeepsItsPath();
    void rewritingKeywords_data();
    void rewritingKeywords();
    void boardsAreNotRewritten();
    void returnSavesEscapeDoesNot();
    void chooserButtons_data();
    void chooserButtons();
    void screenshots();

private:
    QStringList names(const DataEditDlg &dialog) const;
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
};

void TestDataDialogs::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
}

void TestDataDialogs::cleanup()
{
    // Resets in the reverse order of creation, so the interface goes before the home.
    m_ui.reset();
    m_home.reset();
}

QStringList TestDataDialogs::names(const DataEditDlg &dialog) const
{
    QStringList rows;
    // Collects column 0 of each top-level row, which holds the names the tests compare.
    for (int i = 0; i < dialog.FolderList->topLevelItemCount(); ++i)
        rows << dialog.cell(i, 0);
    return rows;
}

// ---------------------------------------------------------------- the model

void TestDataDialogs::keywordCleaned_data()
{
    // Spaces at the ends, ASCII or full-width, are removed. Inside, each CR, LF, TAB or paragraph
    // separator becomes one space, so CR LF yields two, and text made only of such characters
    // cleans to empty.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("plain") << "旅行" << "旅行";
    QTest::newRow("spaces at the ends") << "  旅行 " << "旅行";
    QTest::newRow("full-width space at the ends") << "\u3000旅行\u3000" << "旅行";
    QTest::newRow("CR and LF inside") << "北海道\r\n旅行" << "北海道  旅行";
    QTest::newRow("paragraph of a selection") << "北海道\u2029旅行" << "北海道 旅行";
    QTest::newRow("TAB") << "a\tb" << "a b";
    QTest::newRow("only breaks") << "\r\n\t " << "";
}

void TestDataDialogs::keywordCleaned()
{
    QFETCH(QString, text);
    QTEST(KeywordText::clean(text), "keyword");
}

void TestDataDialogs::renameChecked_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("check");
    // checkRename sees the rows 甲 and 乙: a new name or the row's own name is Ok, another row's
    // name is Duplicate even with spaces and a newline around it, and text that cleans to nothing
    // is Empty.
    QTest::newRow("new name") << 0 << "丙" << int(KeywordText::Check::Ok);
    QTest::newRow("unchanged") << 0 << "甲" << int(KeywordText::Check::Ok);
    QTest::newRow("another row's") << 0 << " 乙\n" << int(KeywordText::Check::Duplicate);
    QTest::newRow("empty") << 1 << "\t" << int(KeywordText::Check::Empty);
}

void TestDataDialogs::renameChecked()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QTEST(int(KeywordText::checkRename({"甲", "乙"}, row, text)), "check");
}

// ---------------------------------------------------------------- the list editor

void TestDataDialogs::deleteKeyRemovesSelectedRow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selectedAfter");
    // Backspace and Delete both remove the current row, and removing the last row moves the
    // selection to the new last one. With no selection, or with another key, nothing changes.
    QTest::newRow("second of four") << int(Qt::Key_Backspace) << 1 << QStringList{"一", "三", "四"} << 1;
    QTest::newRow("last row") << int(Qt::Key_Delete) << 3 << QStringList{"一", "二", "三"} << 2;
    QTest::newRow("no selection") << int(Qt::Key_Backspace) << -1 << QStringList{"一", "二", "三", "四"} << -1;
    QTest::newRow("other key") << int(Qt::Key_X) << 1 << QStringList{"一", "二", "三", "四"} << 1;
}

void TestDataDialogs::deleteKeyRemovesSelectedRow()
{
    QFETCH(int, key);
    QFETCH(int, selected);
    QFETCH(QStringList, rows);
    DataEditDlg dialog;
    for (const char *row : {"一", "二", "三", "四"})
        dialog.addRow(QString::fromUtf8(row), QString::fromUtf8(row) + QStringLiteral("/path"));
    // pKmax counts the rows and follows each removal.
    QCOMPARE(dialog.pKmax, 4);
    if (selected >= 0)
        dialog.FolderList->setCurrentItem(dialog.FolderList->topLevelItem(selected));
    QTest::keyClick(dialog.FolderList, Qt::Key(key));
    QCOMPARE(names(dialog), rows);
    QCOMPARE(dialog.pKmax, rows.size());
    QTEST(dialog.FolderList->indexOfTopLevelItem(dialog.FolderList->currentItem()), "selectedAfter");
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(dialog.cell(i, 1), rows.at(i) + QStringLiteral("/path"));
}

void TestDataDialogs::draggedRowKeepsItsPath()
{
    DataEditDlg dialog;
    dialog.pMode = 1;
    dialog.addRow("a.qzb", "x/a.qzb");
    dialog.addRow("b.qzb", "y/b.qzb");
    // What the view's own row move does at a drop.
    dialog.FolderList->insertTopLevelItem(0, dialog.FolderList->takeTopLevelItem(1));
    // Saving after the move sets pCng and keeps each name paired with its own path in the new
    // order.
    dialog.Save->click();
    QVERIFY(dialog.pCng);
    QCOMPARE(dialog.pKmax, 2);
    QCOMPARE(dialog.cell(0, 0) + dialog.cell(0, 1), QStringLiteral("b.qzby/b.qzb"));
    QCOMPARE(dialog.cell(1, 0) + dialog.cell(1, 1), QStringLiteral("a.qzbx/a.qzb"));
    // The list is set to internal moves, which is what lets a drag reorder rows as the move above
    // did.
    QCOMPARE(dialog.FolderList->dragDropMode(), QAbstractItemView::InternalMove);
}

void TestDataDialogs::rewritingKeywords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // to the question about a repeated keyword; -1 none asked
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("messages");
    // Typed names are cleaned before they are stored, and empty text is refused with a message. A
    // name already used in another row asks a question whose answer decides whether the row takes
    // it; each repeat case records one message.
    QTest::newRow("new name, cleaned") << " 温泉\n旅行 " << -1 << QStringList{"温泉 旅行", "仕事"} << 0;
    QTest::newRow("empty refused") << "  " << -1 << QStringList{"旅行", "仕事"} << 1;
    QTest::newRow("repeat confirmed") << "仕事" << int(Ui::Main) << QStringList{"仕事", "仕事"} << 1;
    QTest::newRow("repeat cancelled") << "仕事" << int(Ui::Cancel) << QStringList{"旅行", "仕事"} << 1;
}

void TestDataDialogs::rewritingKeywords()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    // Only the repeat rows script an answer; answersLeft() at the end shows that it was used.
    if (answer >= 0)
        m_ui->answerCaution(answer);
    DataEditDlg dialog;
    dialog.addRow("旅行");
    dialog.addRow("仕事");
    dialog.show();
    dialog.FolderList->setCurrentItem(dialog.FolderList->topLevelItem(0));
    // Double-clicking the current row opens an inline editor, which the test finds as the tree's
    // QLineEdit child.
    dialog.FolderList_DoubleClick();
    auto *editor = dialog.FolderList->findChild<QLineEdit *>();
    QVERIFY(editor && editor->isVisible());
    editor->setText(typed);
    // A QPointer is kept because the view may delete the editor once it has taken the text.
    const QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view closes its editor once it has taken the text.
    QTRY_VERIFY(!open || !open->isVisible());
    QTEST(names(dialog), "rows");
    QTEST(int(m_ui->messages().size()), "messages");
    QCOMPARE(m_ui->answersLeft(), 0);
}

void TestDataDialogs::boardsAreNotRewritten()
{
    DataEditDlg dialog;
    dialog.pMode = 1;
    dialog.addRow("a.qzb", "a.qzb");
    dialog.show();
    dialog.FolderList->setCurrentItem(dialog.FolderList->topLevelItem(0));
    dialog.FolderList_DoubleClick();
    // With pMode 1 a double-click opens no editor, so board rows cannot be renamed in place.
    QVERIFY(!dialog.FolderList->findChild<QLineEdit *>());
}

void TestDataDialogs::returnSavesEscapeDoesNot()
{
    DataEditDlg dialog;
    dialog.addRow("a");
    // Escape alone leaves the editor shown; Return then closes it and sets pCng.
    ModalDriver<DataEditDlg> driver([](DataEditDlg *shown) {
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(shown->isVisible());
        QTest::keyClick(shown, Qt::Key_Return);
    });
    dialog.exec();
    QCOMPARE(driver.shown(), 1);
    QVERIFY(dialog.pCng);

    DataEditDlg cancelled;
    cancelled.addRow("a");
    cancelled.addRow("b");
    // Closing through Cancel leaves pCng unset.
    ModalDriver<DataEditDlg> cancel([](DataEditDlg *shown) { shown->Cancel->click(); });
    cancelled.exec();
    QVERIFY(!cancelled.pCng);
}

// ---------------------------------------------------------------- the chooser

void TestDataDialogs::chooserButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("Return chooses") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << false;
}

void TestDataDialogs::chooserButtons()
{
    QFETCH(int, key);
    DataPopDlg dialog;
    // Whichever key closes it, the chosen row 仕事 stays current; only Return sets pCng.
    dialog.PopupMenu1->addItems({"旅行", "仕事"});
    dialog.PopupMenu1->setCurrentIndex(1);
    ModalDriver<DataPopDlg> driver([key](DataPopDlg *shown) { QTest::keyClick(shown, Qt::Key(key)); });
    dialog.exec();
    QCOMPARE(driver.shown(), 1);
    QTEST(dialog.pCng, "chosen");
    QCOMPARE(dialog.PopupMenu1->currentText(), QStringLiteral("仕事"));
}

void TestDataDialogs::screenshots()
{
    DataEditDlg edit;
    edit.setWindowTitle(QStringLiteral("キーワードの編集"));
    for (const char *row : {"北海道旅行", "家族", "仕事の予定", "誕生日", "健康診断", "読書会", "温泉", "買い物"})
        edit.addRow(QString::fromUtf8(row));
    // The third row is selected so that the image shows a highlighted row.
    edit.FolderList->setCurrentItem(edit.FolderList->topLevelItem(2));
    edit.show();
    QVERIFY(saveScreenshot(edit, QStringLiteral("dataeditdlg.png")));
    DataPopDlg pop;
    pop.setWindowTitle(QStringLiteral("既存キーワードから追加"));
    pop.PopupMenu1->addItems({"北海道旅行", "家族"});
    pop.show();
    QVERIFY(saveScreenshot(pop, QStringLiteral("datapopdlg.png")));
}

QTEST_MAIN(TestDataDialogs)
#include "tst_datadialogs.moc"
