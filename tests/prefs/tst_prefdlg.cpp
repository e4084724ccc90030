/*
 * Tests the preferences dialog PrefDlg as a user meets it: the page list and pages, the checks
 * made when Save is pressed, how ticking boxes enables dependent controls, the path pop-ups, the
 * folder and board choosers, the explanation file list and the password panel. Every test starts
 * with fresh preferences, a clock fixed at 20 May 2010, and a temporary home whose documents
 * folder holds two subfolders; slot 19 of gPrefS points to that folder. ScriptedUi answers the
 * message boxes and file choosers: a test queues answers with answerPath and reads back what
 * appeared through messages and asked. Most tests build the dialog with filledDialog, which runs
 * PrefBinding::fill on it.
 */
#include "dialogs/WidgetUi.h"
#include "prefs/PathPopUp.h"
#include "prefs/PrefBinding.h"
#include "prefs/PrefDlg.h"

#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/ScreenFit.h"
#include "services/ColorTables.h"
#include "services/MessageTable.h"
#include "services/PrefStore.h"
#include "shared/CautionDlg.h"
#include "shared/Globals.h"
#include "util/PasswordVerifier.h"
#include "windows/PWordDlg.h"

#include "ModalDriver.h"
#include "Screenshot.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Globals;

namespace {

// Expected caution when a board box is ticked but no board file is set, per saveCheck.
const QString kNoBoard = QStringLiteral("ファイルが指定されていません。再設定するかチェックを外して下さい。");
// Expected message when a chosen folder or board lies outside the documents folder.
const QString kOutside =
    QStringLiteral("選択した項目は書類フォルダの中にありません。書類フォルダの中から選択して下さい。");

// Walks every item in tree order, children after their parent, so a collapsed parent's children
// still count unless the dialog removes them.
QStringList rowTexts(const QTreeWidget *list)
{
    QStringList texts;
    // The iterator takes a non-const tree, hence the cast; the loop only reads.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(list)); *it; ++it)
        texts << (*it)->text(0);
    return texts;
}

// Returns the item at a position in the same tree order. In the full list, position 3 is the child
// under the third top-level item, and a position past the end gives null.
QTreeWidgetItem *rowItem(QTreeWidget *list, int row)
{
    QTreeWidgetItemIterator it(list);
    while (row-- > 0)
        ++it;
    return *it;
}

// The windows as the screen shows them, the first at the back: each one's
// content at its place, the frames left out.
QPixmap onScreen(const QList<QWidget *> &windows)
{
    // The union of the geometries sets the picture's size. Each grab is drawn at its offset from
    // the union's top-left, and later windows paint over earlier ones.
    QRect all;
    for (const QWidget *window : windows)
        all |= window->geometry();
    QPixmap picture(all.size());
    // Dark grey shows wherever no window covers the union.
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    for (QWidget *window : windows)
        painter.drawPixmap(window->geometry().topLeft() - all.topLeft(), window->grab());
    return picture;
}

QStringList popUpRows(const QComboBox *popUp)
{
    QStringList rows;
    for (int i = 0; i < popUp->count(); ++i)
        rows << popUp->itemText(i);
    return rows;
}

// An explanation file's start: its first string, then anything.
void writeExplFile(const QString &path, const QByteArray &header)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Writes a length byte, the header bytes, then eight zero bytes: "expl" becomes the byte 4,
    // the four letters and eight zeros. An empty header writes a zero length and the padding only.
    file.write(QByteArray(1, char(header.size())) + header + QByteArray(8, '\0'));
}

} // namespace

class TestPrefDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sourceListAndPages();
    void collapsedListSkipsImagePrinting();
    void saveCheck_data();
    void saveCheck();
    void cancelAndEscapeEndWithoutCheck();
    void debugButton_data();
    void debugButton();
    void reminderEnabling();
    void sliderReadout();
    void pathPopUpRows_data();
    void pathPopUpRows();
    void pathPopUpsKeepRowZero();
    void folderChoosers_data();
    void folderChoosers();
    void folderChooserWithoutDocumentsFolder();
    void documentsFolderChooser();
    void boardChoosers_data();
    void boardChoosers();
    void boardEnablingAndClearing();
    void explanationFiles_data();
    void explanationFiles();
    void explanationChoice();
    void assistantAndOtherEnabling();
    void passwordButton();
    void passwordPanelAndMessagePlaces();
    void rangeChecks_data();
    void rangeChecks();
    void birthDateMustExist_data();
    void birthDateMustExist();
    void screenshots();

private:
    // The path ends in a slash, which later code relies on when it stores paths.
    QString documents() const { return m_home->file(QStringLiteral("書類/")); }
    // The data folder in the support folder, made empty.
    static QString dataFolder();
    // A new dialog filled from the current preferences. The caller owns it.
    std::unique_ptr<PrefDlg> filledDialog();

    // cleanup resets the UI before the home.
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
};

void TestPrefDlg::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    // Fixing the year at 2010 sets the upper limit of the birth year check in rangeChecks.
    Clock::set(QDateTime(QDate(2010, 5, 20), QTime(9, 0)));
    resetState();
    PrefStore::InitPref();
    MessageTable::InitRscs();
    ColorTables::InitColor();
    m_home->makeFolder(QStringLiteral("書類/日記"));
    m_home->makeFolder(QStringLiteral("書類/未使用"));
    // Slot 19 gets the documents folder with its trailing slash.
    gPrefS[19] = documents();
}

void TestPrefDlg::cleanup()
{
    m_ui.reset();
    Clock::reset();
    AppPaths::clearOverrides();
    m_home.reset();
}

QString TestPrefDlg::dataFolder()
{
    // The support folder plus the folder name in gPrefS slot 13. mkpath also succeeds when the
    // folder exists, so an empty result means creation failed.
    const QString folder = AppPaths::supportFolder() + gPrefS[13] + QLatin1Char('/');
    return QDir().mkpath(folder) ? folder : QString();
}

std::unique_ptr<PrefDlg> TestPrefDlg::filledDialog()
{
    auto dialog = std::make_unique<PrefDlg>();
    PrefBinding::fill(*dialog);
    return dialog;
}

void TestPrefDlg::sourceListAndPages()
{
    const auto dialog = filledDialog();
    // The title, size and nine rows in tree order, including the child row; the first row is
    // current and its page shown.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("環境設定"));
    QCOMPARE(dialog->size(), QSize(540, 340));
    QCOMPARE(rowTexts(dialog->ListBox1),
             QStringList({"起動時", "書類全般", "ボード", "イメージ印刷", "カード", "説明キャラクタ", "その他",
                          "パスワード", "ユーザ情報"}));
    QVERIFY(dialog->pExpand1);
    QCOMPARE(dialog->ListBox1->currentItem()->text(0), QStringLiteral("起動時"));
    QCOMPARE(dialog->currentPage(), int(PrefDlg::Startup));
    // Row n selects page n, so the page enum follows tree order.
    for (int row = 0; row < PrefDlg::PageCount; ++row) {
        dialog->ListBox1->setCurrentItem(rowItem(dialog->ListBox1, row));
        QCOMPARE(dialog->currentPage(), row);
    }
    // With nothing selected, the page stays on the last one chosen, which the loop left at user
    // info.
    dialog->ListBox1->clearSelection();
    QCOMPARE(dialog->currentPage(), int(PrefDlg::UserInfo));
}

void TestPrefDlg::collapsedListSkipsImagePrinting()
{
    const auto dialog = filledDialog();
    // Row 3, the image printing page, hangs under the third top-level item.
    QTreeWidgetItem *boards = dialog->ListBox1->topLevelItem(2);
    dialog->ListBox1->setCurrentItem(rowItem(dialog->ListBox1, 3));
    QCOMPARE(dialog->currentPage(), int(PrefDlg::ImagePrint));
    // Collapsing clears pExpand1 and takes the image printing row out of the list, leaving eight.
    dialog->ListBox1->collapseItem(boards);
    QVERIFY(!dialog->pExpand1);
    QCOMPARE(rowTexts(dialog->ListBox1).size(), 8);
    // The row gone, the list selects "ボード" or nothing; the page follows.
    const QList<QTreeWidgetItem *> selected = dialog->ListBox1->selectedItems();
    QCOMPARE(dialog->currentPage(), selected.isEmpty() ? int(PrefDlg::ImagePrint) : int(PrefDlg::Boards));
    if (!selected.isEmpty())
        QCOMPARE(selected.first(), boards);

    // Without that row, position 3 is the cards page and position 7 the user info page.
    dialog->ListBox1->setCurrentItem(rowItem(dialog->ListBox1, 3));
    QCOMPARE(dialog->currentPage(), int(PrefDlg::Cards));
    dialog->ListBox1->setCurrentItem(rowItem(dialog->ListBox1, 7));
    QCOMPARE(dialog->currentPage(), int(PrefDlg::UserInfo));

    // Expanding puts the row back, once, at position 3.
    dialog->ListBox1->expandItem(boards);
    QCOMPARE(rowTexts(dialog->ListBox1).count(QStringLiteral("イメージ印刷")), 1);
    QCOMPARE(rowTexts(dialog->ListBox1).at(3), QStringLiteral("イメージ印刷"));
    dialog->ListBox1->setCurrentItem(rowItem(dialog->ListBox1, 3));
    QCOMPARE(dialog->currentPage(), int(PrefDlg::ImagePrint));
}

void TestPrefDlg::saveCheck_data()
{
    // Slots 26 and 27 tick the open-board and post-finished boxes. A ticked box without its board
    // file blocks saving, and two missing files still give a single caution.
    QTest::addColumn<bool>("openBoard");
    QTest::addColumn<QString>("defaultBoard");
    QTest::addColumn<bool>("postFinished");
    QTest::addColumn<QString>("diaryBoard");
    QTest::addColumn<bool>("saved");
    QTest::newRow("both clear, no boards") << false << "" << false << "" << true;
    QTest::newRow("default board missing") << true << "" << false << "" << false;
    QTest::newRow("diary board missing") << false << "" << true << "" << false;
    QTest::newRow("both missing, one caution") << true << "" << true << "" << false;
    QTest::newRow("both chosen") << true << "日記/2010.qzb" << true << "日記/完了.qzb" << true;
}

void TestPrefDlg::saveCheck()
{
    QFETCH(bool, openBoard);
    QFETCH(QString, defaultBoard);
    QFETCH(bool, postFinished);
    QFETCH(QString, diaryBoard);
    QFETCH(bool, saved);
    gPref[26] = openBoard;
    gPref[27] = postFinished;
    gPrefS[14] = defaultBoard;
    gPrefS[15] = diaryBoard;
    const auto dialog = filledDialog();
    // Whether saved or refused, the dialog stays on the page the user was on.
    dialog->ListBox1->setCurrentItem(rowItem(dialog->ListBox1, 1));
    dialog->show();
    QTest::mouseClick(dialog->Save, Qt::LeftButton);
    // pReturn is true only after a save, and a successful save hides the dialog.
    QCOMPARE(dialog->pReturn, saved);
    QCOMPARE(dialog->isVisible(), !saved);
    QCOMPARE(m_ui->messages(), saved ? QStringList() : QStringList{kNoBoard});
    QCOMPARE(dialog->currentPage(), int(PrefDlg::Documents));
}

void TestPrefDlg::cancelAndEscapeEndWithoutCheck()
{
    // Slot 26 ticked with no board would fail the save check. Cancel and Escape must close the
    // dialog without running it or showing any message.
    gPref[26] = 1;
    for (const bool escape : {false, true}) {
        const auto dialog = filledDialog();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // pReturn is set beforehand so the test sees both ways reset it to false.
        dialog->pReturn = true;
        if (escape)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
        QVERIFY(!dialog->pReturn);
        QVERIFY(!dialog->isVisible());
    }
    QCOMPARE(m_ui->messages(), QStringList());
}

void TestPrefDlg::debugButton_data()
{
    // For slot 40, 0 hides and disables the button, 1 or 2 show it and presses toggle between 1
    // and 2, and any other value shows it with the first press setting 1.
    QTest::addColumn<qint32>("mode");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QList<qint32>>("afterPresses");
    QTest::newRow("off") << 0 << false << QList<qint32>{};
    QTest::newRow("1") << 1 << true << QList<qint32>{2, 1, 2};
    QTest::newRow("2") << 2 << true << QList<qint32>{1, 2};
    QTest::newRow("other value") << 5 << true << QList<qint32>{1, 2};
}

void TestPrefDlg::debugButton()
{
    QFETCH(qint32, mode);
    QFETCH(bool, shown);
    QFETCH(QList<qint32>, afterPresses);
    gPref[40] = mode;
    const auto dialog = filledDialog();
    dialog->show();
    QCOMPARE(dialog->DebugBtn->isVisible(), shown);
    QCOMPARE(dialog->DebugBtn->isEnabled(), shown);
    // The label starts without a number and shows the mode after each press.
    QCOMPARE(dialog->DebugBtn->text(), QStringLiteral("デバッグモード："));
    for (const qint32 expected : afterPresses) {
        QTest::mouseClick(dialog->DebugBtn, Qt::LeftButton);
        QCOMPARE(gPref[40], expected);
        QCOMPARE(dialog->DebugBtn->text(), QStringLiteral("デバッグモード：%1").arg(expected));
    }
    const qint32 last = gPref[40];
    // Cancel keeps the mode the presses set, because each press writes slot 40 at once.
    QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
    QCOMPARE(gPref[40], last);
}

// ReminderShow governs the off box, the slider and two more boxes. ReminderOff governs the slider
// alone, and the three labels turn grey (127, 127, 127) whenever the slider is disabled.
void TestPrefDlg::reminderEnabling()
{
    gPref[13] = 1;
    gPref[8] = 1;
    const auto dialog = filledDialog();
    auto *show = dialog->findChild<QCheckBox *>(QStringLiteral("ReminderShow"));
    auto *off = dialog->findChild<QCheckBox *>(QStringLiteral("ReminderOff"));
    auto *slider = dialog->findChild<QSlider *>(QStringLiteral("RemInterval"));
    auto *quit = dialog->findChild<QCheckBox *>(QStringLiteral("ReminderQuit"));
    auto *memo = dialog->findChild<QCheckBox *>(QStringLiteral("ReminderMemo"));
    const auto labelsAre = [&](const QColor &colour) {
        for (const char *name : {"RemIntTime", "StaticText4", "StaticText5"}) {
            if (dialog->findChild<QLabel *>(QLatin1String(name))->palette().color(QPalette::WindowText) != colour)
                return false;
        }
        return true;
    };
    const QColor black(0, 0, 0);
    const QColor grey(127, 127, 127);
    QVERIFY(off->isEnabled() && slider->isEnabled() && quit->isEnabled() && memo->isEnabled());
    QVERIFY(labelsAre(black));

    show->setChecked(false);
    QVERIFY(!off->isEnabled() && !slider->isEnabled() && !quit->isEnabled() && !memo->isEnabled());
    QVERIFY(labelsAre(grey));
    // Disabling the off box leaves its tick as it was.
    QVERIFY(off->isChecked());
    show->setChecked(true);
    QVERIFY(off->isEnabled() && slider->isEnabled() && quit->isEnabled() && memo->isEnabled());
    QVERIFY(labelsAre(black));

    off->setChecked(false);
    QVERIFY(!slider->isEnabled() && quit->isEnabled() && memo->isEnabled());
    QVERIFY(labelsAre(grey));
    // Ticking show again enables the off box, but the slider stays disabled while off is unticked.
    show->setChecked(false);
    show->setChecked(true);
    QVERIFY(off->isEnabled() && !slider->isEnabled());
    off->setChecked(true);
    QVERIFY(slider->isEnabled());
    QVERIFY(labelsAre(black));

    // A box filled unticked disables what depends on it.
    gPref[13] = 0;
    // A dialog filled with slot 13 at 0 starts with the off box and the slider disabled.
    const auto unticked = filledDialog();
    QVERIFY(!unticked->findChild<QCheckBox *>(QStringLiteral("ReminderOff"))->isEnabled());
    QVERIFY(!unticked->findChild<QSlider *>(QStringLiteral("RemInterval"))->isEnabled());
}

void TestPrefDlg::sliderReadout()
{
    // The readout follows the slider as its value and a unit, and StaticText5 shows the slider's
    // upper end, 300.
    gPref[9] = 45;
    const auto dialog = filledDialog();
    auto *slider = dialog->findChild<QSlider *>(QStringLiteral("RemInterval"));
    auto *readout = dialog->findChild<QLabel *>(QStringLiteral("RemIntTime"));
    QCOMPARE(slider->value(), 45);
    QCOMPARE(readout->text(), QStringLiteral("45 秒"));
    slider->setValue(300);
    QCOMPARE(readout->text(), QStringLiteral("300 秒"));
    slider->setValue(1);
    QCOMPARE(readout->text(), QStringLiteral("1 秒"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("StaticText5"))->text(), QStringLiteral("300"));
}

void TestPrefDlg::pathPopUpRows_data()
{
    // A path's rows run from its last component up to its first, a trailing slash ignored and "/"
    // added as the root of an absolute path. An empty path gives no rows and no current row.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("documents folder") << "/home/sato/書類/" << QStringList{"書類", "sato", "home", "/"};
    QTest::newRow("relative folder") << "Archive/Old/" << QStringList{"Old", "Archive"};
    QTest::newRow("one folder") << "Old/" << QStringList{"Old"};
    QTest::newRow("board in a folder") << "日記/2011.qzb" << QStringList{"2011.qzb", "日記"};
    QTest::newRow("board in the documents folder") << "2011.qzb" << QStringList{"2011.qzb"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestPrefDlg::pathPopUpRows()
{
    QFETCH(QString, path);
    QFETCH(QStringList, rows);
    QCOMPARE(PathPopUp::rows(path), rows);
    PathPopUp popUp;
    popUp.showPath(path);
    QCOMPARE(popUpRows(&popUp), rows);
    // showPath selects row 0, the path's last component.
    QCOMPARE(popUp.currentIndex(), rows.isEmpty() ? -1 : 0);
}

void TestPrefDlg::pathPopUpsKeepRowZero()
{
    // Choosing another row of any path pop-up snaps back to row 0 and leaves the stored paths
    // alone.
    gPrefS[16] = QStringLiteral("Archive/Old/");
    gPrefS[14] = QStringLiteral("日記/2011.qzb");
    const auto dialog = filledDialog();
    for (const char *name : {"PopupMenu1", "PopupMenu4", "PopupMenu2"}) {
        auto *popUp = dialog->findChild<QComboBox *>(QLatin1String(name));
        popUp->setCurrentIndex(popUp->count() - 1);
        QCOMPARE(popUp->currentIndex(), 0);
    }
    QCOMPARE(dialog->pNpath, QStringLiteral("Archive/Old/"));
    QCOMPARE(dialog->pDpath, QStringLiteral("日記/2011.qzb"));
}

void TestPrefDlg::folderChoosers_data()
{
    // A chosen folder must lie inside the documents folder and is stored relative to it with a
    // trailing slash, while the documents folder itself stores an empty string. Anything outside,
    // a sibling whose name begins the same included, is refused with kOutside and leaves the old
    // value; a cancel leaves it without a message.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen"); // below the home; empty = cancelled
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    QTest::newRow("unused, one level") << "SetFolderNU" << "書類/未使用" << "未使用/" << none;
    QTest::newRow("backup, two levels") << "SetFolderBk" << "書類/日記/古い" << "日記/古い/" << none;
    QTest::newRow("the documents folder itself") << "SetFolderBk" << "書類" << "" << none;
    QTest::newRow("outside refused") << "SetFolderNU" << "よそ/未使用" << "前の/" << QStringList{kOutside};
    // The folder's name begins with the documents folder's name, so matching on the text alone
    // would count it as inside.
    QTest::newRow("a sibling with the same start refused") << "SetFolderBk" << "書類2/控え" << "前の/"
                                                           << QStringList{kOutside};
    QTest::newRow("cancelled") << "SetFolderNU" << "" << "前の/" << none;
}

void TestPrefDlg::folderChoosers()
{
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    QFETCH(QStringList, messages);
    gPrefS[16] = QStringLiteral("前の/");
    gPrefS[12] = QStringLiteral("前の/");
    const auto dialog = filledDialog();
    // The folder is created only for a real choice, and an empty answer makes the chooser report a
    // cancel.
    if (!chosen.isEmpty())
        m_home->makeFolder(chosen);
    // answerPath queues what the next chooser returns.
    m_ui->answerPath(chosen.isEmpty() ? QString() : m_home->file(chosen));
    dialog->findChild<QPushButton *>(button)->click();

    const bool unused = button == QLatin1String("SetFolderNU");
    QCOMPARE(unused ? dialog->pNpath : dialog->pBpath, stored);
    auto *popUp = dialog->findChild<QComboBox *>(unused ? QStringLiteral("PopupMenu4") : QStringLiteral("PopupMenu5"));
    // The pop-up shows the rows of whatever path is stored, old or new.
    QCOMPARE(popUpRows(popUp), PathPopUp::rows(stored));
    QCOMPARE(m_ui->messages(), messages);
    // asked records each prompt with its kind as a prefix.
    QCOMPARE(m_ui->asked().first(), unused ? QStringLiteral("folder: 未使用フォルダを選択して下さい。")
                                           : QStringLiteral("folder: バックアップフォルダを選択して下さい。"));
}

void TestPrefDlg::folderChooserWithoutDocumentsFolder()
{
    // With slot 19 empty, both a folder chooser and the board chooser show the same caution
    // instead of a chooser, and the stored path stays.
    gPrefS[19].clear();
    gPrefS[16] = QStringLiteral("前の/");
    // Slot 26 ticked enables the board chooser button.
    gPref[26] = 1;
    const auto dialog = filledDialog();
    dialog->findChild<QPushButton *>(QStringLiteral("SetFolderNU"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("SetBoard"))->click();
    QCOMPARE(m_ui->asked().size(), 2);
    QVERIFY2(m_ui->asked().at(0).startsWith(QStringLiteral("caution: 書類フォルダが設定されていません。")),
             qPrintable(m_ui->asked().join(QLatin1Char('|'))));
    QCOMPARE(m_ui->asked().at(0), m_ui->asked().at(1));
    QCOMPARE(dialog->pNpath, QStringLiteral("前の/"));
}

void TestPrefDlg::documentsFolderChooser()
{
    gPrefS[16] = QStringLiteral("未使用/");
    gPrefS[12] = QStringLiteral("backup/");
    gPref[26] = 1;
    const auto dialog = filledDialog();
    const QString other = m_home->makeFolder(QStringLiteral("別の書類"));
    // The answer has no trailing slash, yet the stored documents folder has one. The relative
    // unused and backup paths stay as they are.
    m_ui->answerPath(QDir::cleanPath(other));
    dialog->findChild<QPushButton *>(QStringLiteral("SetFolder"))->click();
    QCOMPARE(dialog->pRpath, other);
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("PopupMenu1"))->currentText(), QStringLiteral("別の書類"));
    QCOMPARE(dialog->pNpath, QStringLiteral("未使用/"));
    QCOMPARE(dialog->pBpath, QStringLiteral("backup/"));

    // The board chooser then works below the new folder.
    m_home->makeFolder(QStringLiteral("別の書類/日記"));
    // The board path is then stored relative to the new documents folder.
    m_ui->answerPath(other + QStringLiteral("日記/2010.qzb"));
    dialog->findChild<QPushButton *>(QStringLiteral("SetBoard"))->click();
    QCOMPARE(dialog->pDpath, QStringLiteral("日記/2010.qzb"));
}

void TestPrefDlg::boardChoosers_data()
{
    // The board choosers follow the folder rules: a board inside the documents folder is stored
    // relative to it, one outside is refused, and a cancel keeps the old value.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen"); // below the home; empty = cancelled
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("default board in a folder") << "SetBoard" << "書類/日記/2011年.qzb" << "日記/2011年.qzb" << false;
    QTest::newRow("diary board at the top") << "SetFinBoard" << "書類/完了.qzb" << "完了.qzb" << false;
    QTest::newRow("default board outside") << "SetBoard" << "よそ/2011年.qzb" << "前.qzb" << true;
    QTest::newRow("diary board cancelled") << "SetFinBoard" << "" << "前.qzb" << false;
}

void TestPrefDlg::boardChoosers()
{
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    QFETCH(bool, refused);
    gPrefS[14] = QStringLiteral("前.qzb");
    gPrefS[15] = QStringLiteral("前.qzb");
    // Both boxes are ticked so both choosers are enabled.
    gPref[26] = 1;
    gPref[27] = 1;
    const auto dialog = filledDialog();
    m_ui->answerPath(chosen.isEmpty() ? QString() : m_home->file(chosen));
    dialog->findChild<QPushButton *>(button)->click();
    const bool defaultBoard = button == QLatin1String("SetBoard");
    QCOMPARE(defaultBoard ? dialog->pDpath : dialog->pSpath, stored);
    auto *popUp = dialog->findChild<QComboBox *>(defaultBoard ? QStringLiteral("PopupMenu2") : QStringLiteral("PopupMenu3"));
    QCOMPARE(popUpRows(popUp), PathPopUp::rows(stored));
    QCOMPARE(m_ui->messages(), refused ? QStringList{kOutside} : QStringList());
    // Both board choosers use the same open prompt.
    QCOMPARE(m_ui->asked().first(), QStringLiteral("open: ボードファイルを指定して下さい。"));
    // The chooser leaves the boxes alone.
    QVERIFY(dialog->findChild<QCheckBox *>(QStringLiteral("CheckBoard"))->isChecked());
    QVERIFY(dialog->findChild<QCheckBox *>(QStringLiteral("ChkFinBoard"))->isChecked());
}

void TestPrefDlg::boardEnablingAndClearing()
{
    // CheckBoard governs PopupMenu2, SetBoard and CheckBoardWiz but not SetBoardClr. ChkFinBoard
    // governs PopupMenu3 and SetFinBoard, and unticking it leaves its clear button and the three
    // radio buttons enabled.
    gPref[26] = 0;
    gPref[27] = 1;
    gPref[25] = 1;
    gPrefS[14] = QStringLiteral("日記/2011.qzb");
    gPrefS[15] = QStringLiteral("日記/完了.qzb");
    const auto dialog = filledDialog();
    const auto enabled = [&](const char *name) { return dialog->findChild<QWidget *>(QLatin1String(name))->isEnabled(); };
    auto *openBoard = dialog->findChild<QCheckBox *>(QStringLiteral("CheckBoard"));
    auto *postFinished = dialog->findChild<QCheckBox *>(QStringLiteral("ChkFinBoard"));

    QVERIFY(!enabled("PopupMenu2") && !enabled("SetBoard") && !enabled("CheckBoardWiz"));
    QVERIFY(enabled("SetBoardClr"));
    // A disabled pop-up still shows the stored board.
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("PopupMenu2"))->currentText(), QStringLiteral("2011.qzb"));
    openBoard->setChecked(true);
    QVERIFY(enabled("PopupMenu2") && enabled("SetBoard") && enabled("CheckBoardWiz"));
    QVERIFY(enabled("PopupMenu3") && enabled("SetFinBoard"));

    postFinished->setChecked(false);
    QVERIFY(!enabled("PopupMenu3") && !enabled("SetFinBoard"));
    QVERIFY(enabled("SetFinBoardClr") && enabled("RadioButton8") && enabled("RadioButton9") && enabled("RadioButton10"));

    // Clearing empties pDpath and the pop-up and unticks the box, which disables its controls
    // again.
    dialog->findChild<QPushButton *>(QStringLiteral("SetBoardClr"))->click();
    QVERIFY(dialog->pDpath.isEmpty());
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("PopupMenu2"))->count(), 0);
    QVERIFY(!openBoard->isChecked());
    QVERIFY(!enabled("PopupMenu2") && !enabled("SetBoard") && !enabled("CheckBoardWiz"));

    // Only a stored value can select the move into the unused folder.
    QVERIFY(!enabled("FinCardFolder"));
    QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("FinCardDel"))->isChecked());
}

void TestPrefDlg::explanationFiles_data()
{
    // The list shows a fixed first row, a blank row, and then, in name order, the data folder
    // files whose names and headers both begin with "expl". The standard file, a name not starting
    // that way, a different or empty header, and a folder are all left out. The file in use is
    // selected only when it is listed.
    QTest::addColumn<QString>("inUse");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selected");
    const QStringList listed{"なし（標準）", "", "expl2", "explX"};
    QTest::newRow("standard file in use") << "expl" << listed << -1;
    QTest::newRow("option file in use") << "explX" << listed << 3;
    QTest::newRow("file no longer there") << "explGone" << listed << -1;
}

void TestPrefDlg::explanationFiles()
{
    QFETCH(QString, inUse);
    QFETCH(QStringList, rows);
    QFETCH(int, selected);
    const QString folder = dataFolder();
    // gGetDataFolder with an empty name resolves to the folder dataFolder made.
    QCOMPARE(QDir(gGetDataFolder(QString())).canonicalPath(), QDir(folder).canonicalPath());
    writeExplFile(folder + QStringLiteral("expl"), "expl");
    writeExplFile(folder + QStringLiteral("expl2"), "expl");
    writeExplFile(folder + QStringLiteral("explX"), "explJoke");
    writeExplFile(folder + QStringLiteral("explBad"), "pict");
    writeExplFile(folder + QStringLiteral("myexpl"), "expl");
    // An empty header: only a zero length byte and the padding.
    writeExplFile(folder + QStringLiteral("explShort"), QByteArray());
    QVERIFY(QDir(folder).mkdir(QStringLiteral("explFolder")));
    gPrefS[11] = inUse;

    const auto dialog = filledDialog();
    auto *popUp = dialog->findChild<QComboBox *>(QStringLiteral("PopExpl"));
    QCOMPARE(popUpRows(popUp), rows);
    QCOMPARE(popUp->currentIndex(), selected);
    // Filling chooses no file: pExplName stays empty until the pop-up changes.
    QVERIFY(dialog->pExplName.isEmpty());
}

void TestPrefDlg::explanationChoice()
{
    // SetExplInfo2 answers true only when the flag is set and the name is not the standard file.
    QVERIFY(PrefDlg::SetExplInfo2(true, QStringLiteral("expl2")));
    QVERIFY(!PrefDlg::SetExplInfo2(true, QStringLiteral("expl")));
    QVERIFY(!PrefDlg::SetExplInfo2(false, QStringLiteral("expl2")));

    const QString folder = dataFolder();
    writeExplFile(folder + QStringLiteral("expl2"), "expl");
    const auto dialog = filledDialog();
    auto *popUp = dialog->findChild<QComboBox *>(QStringLiteral("PopExpl"));
    // Three rows: the fixed first row, the blank row and expl2.
    QCOMPARE(popUp->count(), 3);
    popUp->setCurrentIndex(2);
    QCOMPARE(dialog->pExplName, QStringLiteral("expl2"));
    // Picking the blank row keeps the previous choice, and row 0 selects the standard file.
    popUp->setCurrentIndex(1);
    QCOMPARE(dialog->pExplName, QStringLiteral("expl2"));
    popUp->setCurrentIndex(0);
    QCOMPARE(dialog->pExplName, QStringLiteral("expl"));
}

void TestPrefDlg::assistantAndOtherEnabling()
{
    // PopExplOn governs PopExplCls and PopExplTime. InfoAround governs SmsgFitNavi, whose tick
    // survives being disabled.
    gPref[10] = 0;
    gPref[65] = 0;
    gPref[73] = 1;
    const auto dialog = filledDialog();
    auto *balloons = dialog->findChild<QCheckBox *>(QStringLiteral("PopExplOn"));
    auto *closes = dialog->findChild<QCheckBox *>(QStringLiteral("PopExplCls"));
    auto *time = dialog->findChild<QComboBox *>(QStringLiteral("PopExplTime"));
    auto *around = dialog->findChild<QCheckBox *>(QStringLiteral("InfoAround"));
    auto *aligned = dialog->findChild<QCheckBox *>(QStringLiteral("SmsgFitNavi"));
    QVERIFY(!closes->isEnabled() && !time->isEnabled());
    // PopExplCls shows ticked while disabled.
    QVERIFY(closes->isChecked());
    balloons->setChecked(true);
    QVERIFY(closes->isEnabled() && time->isEnabled());
    QVERIFY(dialog->findChild<QCheckBox *>(QStringLiteral("PopNAniOn"))->isEnabled());

    // SmsgFitNavi starts disabled and unticked although slot 73 is 1, because InfoAround is
    // unticked.
    QVERIFY(!aligned->isEnabled() && !aligned->isChecked());
    around->setChecked(true);
    QVERIFY(aligned->isEnabled());
    aligned->setChecked(true);
    around->setChecked(false);
    QVERIFY(!aligned->isEnabled() && aligned->isChecked());
}

void TestPrefDlg::passwordButton()
{
    // A fresh dialog has no password, so the status reads unset and UsePKey is disabled.
    const auto dialog = filledDialog();
    auto *status = dialog->findChild<QLabel *>(QStringLiteral("PwdStat"));
    auto *protect = dialog->findChild<QCheckBox *>(QStringLiteral("UsePKey"));
    QCOMPARE(status->text(), QStringLiteral("設定されていません"));
    QVERIFY(!protect->isEnabled());

    // SetPWord opens PWordDlg modally, and the driver fills both fields and presses Set, which
    // stores a verifier in pPasswd and enables UsePKey.
    ModalDriver<PWordDlg> setting([](PWordDlg *password) {
        password->PWord1->setText(QStringLiteral("Sakura2010"));
        password->PWord2->setText(QStringLiteral("Sakura2010"));
        password->Set->click();
    });
    dialog->findChild<QPushButton *>(QStringLiteral("SetPWord"))->click();
    QCOMPARE(setting.shown(), 1);
    QVERIFY(PasswordVerifier::isVerifier(dialog->pPasswd));
    QVERIFY(PasswordVerifier::matches(QStringLiteral("Sakura2010"), dialog->pPasswd));
    QCOMPARE(status->text(), QStringLiteral("設定されています"));
    QVERIFY(protect->isEnabled());
    protect->setChecked(true);

    // Leaving the password dialog without a change keeps everything.
    const QString verifier = dialog->pPasswd;
    ModalDriver<PWordDlg> leaving([](PWordDlg *password) { password->Close->click(); });
    dialog->findChild<QPushButton *>(QStringLiteral("SetPWord"))->click();
    QCOMPARE(leaving.shown(), 1);
    QCOMPARE(dialog->pPasswd, verifier);

    // UnSet clears pPasswd, here after a different word has been typed into the first field.
    ModalDriver<PWordDlg> releasing([](PWordDlg *password) {
        password->PWord1->setText(QStringLiteral("sakura2010"));
        password->UnSet->click();
    });
    dialog->findChild<QPushButton *>(QStringLiteral("SetPWord"))->click();
    QCOMPARE(releasing.shown(), 1);
    QVERIFY(dialog->pPasswd.isEmpty());
    QCOMPARE(status->text(), QStringLiteral("設定されていません"));
    QVERIFY(!protect->isEnabled());
    // Releasing disables UsePKey but leaves its tick; passwordWriteBack shows writeBack then
    // writes no protection.
    QVERIFY(protect->isChecked());
    // Exactly two messages appear across the three visits: gDialog texts 6 and 8, in that order.
    QCOMPARE(m_ui->messages(), QStringList({gDialog[6], gDialog[8]}));
}

void TestPrefDlg::passwordPanelAndMessagePlaces()
{
    // The window manager draws a title bar and borders around every window
    // that has a title; the screen fit places windows with them.
    ScreenFit fit;
    ScreenFit::setFrameSource([](const QWidget *window) {
        return window->windowFlags().testFlag(Qt::WindowTitleHint) ? QMargins(4, 28, 4, 4) : QMargins();
    });
    // Widget message boxes replace ScriptedUi here so the caution dialog appears and has a place;
    // m_ui is installed again at the end.
    WidgetUi widgets;
    Ui::install(&widgets);
    const auto dialog = filledDialog();
    dialog->move(300, 200);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->ListBox1->setCurrentItem(rowItem(dialog->ListBox1, PrefDlg::Password));
    auto *button = dialog->findChild<QPushButton *>(QStringLiteral("SetPWord"));
    // The button's rectangle in global coordinates, the same space as the frame geometries it is
    // tested against.
    const QRect buttonOnScreen(button->mapToGlobal(QPoint(0, 0)), button->size());

    // The second setting is placed as the first.
    for (const QString &word : {QStringLiteral("Sakura2010"), QStringLiteral("Momiji2010")}) {
        QRect panel;
        QRect message;
        // Frame geometry includes the title bar and borders from the frame source above.
        ModalDriver<PWordDlg> setting([&](PWordDlg *password) {
            panel = password->frameGeometry();
            QVERIFY(onScreen({dialog.get(), password}).save(screenshotFolder() + QStringLiteral("prefdlg-password-panel.png")));
            password->PWord1->setText(word);
            password->PWord2->setText(word);
            password->Set->click();
        });
        ModalDriver<CautionDlg> told([&](CautionDlg *caution) {
            message = caution->frameGeometry();
            QVERIFY(onScreen({dialog.get(), caution->parentWidget(), caution})
                        .save(screenshotFolder() + QStringLiteral("prefdlg-password-set.png")));
            caution->Done()->click();
        });
        button->click();
        QCOMPARE(setting.shown(), 1);
        QCOMPARE(told.shown(), 1);
        QVERIFY(PasswordVerifier::matches(word, dialog->pPasswd));

        // The panel lies over its dialog and leaves the button that opened it in sight.
        QVERIFY(panel.intersects(dialog->frameGeometry()));
        QVERIFY2(!panel.intersects(buttonOnScreen), qPrintable(QStringLiteral("panel %1,%2 %3x%4")
                                                                    .arg(panel.x()).arg(panel.y())
                                                                    .arg(panel.width()).arg(panel.height())));
        // The message stands centred over the panel, within a frame's thickness.
        const QPoint off = message.center() - panel.center();
        // The limits of 16 and 40 exceed the frame's 8 pixels across (4 + 4) and 32 down (28 + 4).
        QVERIFY2(qAbs(off.x()) <= 16 && qAbs(off.y()) <= 40,
                 qPrintable(QStringLiteral("message %1,%2 off by %3,%4").arg(message.x()).arg(message.y())
                                .arg(off.x()).arg(off.y())));
    }
    // The frame source and the UI are restored so later tests see neither.
    ScreenFit::setFrameSource({});
    Ui::install(m_ui.get());
}

void TestPrefDlg::rangeChecks_data()
{
    // Margins must be whole numbers from 0 to 50, and a birth year, when given, must lie from 1900
    // to the clock's year 2010. A failure shows one message naming the field and turns the dialog
    // to that field's page.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<int>("page");
    const QString top = QStringLiteral("「余白（上）」には 0 から 50 までの数を入力して下さい。");
    const QString left = QStringLiteral("「余白（左）」には 0 から 50 までの数を入力して下さい。");
    const QString bottom = QStringLiteral("「余白（下）」には 0 から 50 までの数を入力して下さい。");
    const QString year = QStringLiteral("「生年月日」の年には 1900 から 2010 までの西暦を入力して下さい。");
    // The page column is ignored for accepted rows.
    QTest::newRow("margin in range") << "EditField1" << "12" << "" << 0;
    QTest::newRow("full-width margin") << "EditField2" << "１５" << "" << 0;
    QTest::newRow("margin letters") << "EditField1" << "abc" << top << int(PrefDlg::ImagePrint);
    QTest::newRow("margin too wide") << "EditField2" << "51" << left << int(PrefDlg::ImagePrint);
    QTest::newRow("margin negative") << "EditField4" << "-1" << bottom << int(PrefDlg::ImagePrint);
    QTest::newRow("margin empty") << "EditField4" << "" << bottom << int(PrefDlg::ImagePrint);
    QTest::newRow("margin with fraction") << "EditField1" << "7.5" << top << int(PrefDlg::ImagePrint);
    // An empty birth year is accepted, while an empty margin is refused.
    QTest::newRow("no birth year") << "BrnYY" << "" << "" << 0;
    QTest::newRow("birth year") << "BrnYY" << "1985" << "" << 0;
    QTest::newRow("birth year too early") << "BrnYY" << "1850" << year << int(PrefDlg::UserInfo);
    QTest::newRow("birth year in the future") << "BrnYY" << "2011" << year << int(PrefDlg::UserInfo);
    QTest::newRow("birth year letters") << "BrnYY" << "昭和" << year << int(PrefDlg::UserInfo);
}

void TestPrefDlg::rangeChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, page);
    const auto dialog = filledDialog();
    dialog->show();
    auto *edit = dialog->findChild<QLineEdit *>(field);
    edit->setText(text);
    QTest::mouseClick(dialog->Save, Qt::LeftButton);
    QCOMPARE(dialog->pReturn, message.isEmpty());
    QCOMPARE(m_ui->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->currentPage(), page);
    }
}

void TestPrefDlg::birthDateMustExist_data()
{
    // Month and day must form a date that exists in the given year, leap years included. With no
    // year, no date check is made.
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("30 April") << "1985" << 4 << 30 << "";
    QTest::newRow("31 April") << "1985" << 4 << 31 << "「生年月日」の 1985年4月には 31日がありません。";
    QTest::newRow("29 February, leap year") << "1988" << 2 << 29 << "";
    QTest::newRow("29 February") << "1985" << 2 << 29 << "「生年月日」の 1985年2月には 29日がありません。";
    QTest::newRow("30 February") << "1988" << 2 << 30 << "「生年月日」の 1988年2月には 30日がありません。";
    QTest::newRow("no year, any day") << "" << 2 << 31 << "";
}

void TestPrefDlg::birthDateMustExist()
{
    QFETCH(QString, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, message);
    const auto dialog = filledDialog();
    dialog->show();
    dialog->findChild<QLineEdit *>(QStringLiteral("BrnYY"))->setText(year);
    // Pop-up rows are the numbers minus one.
    dialog->findChild<QComboBox *>(QStringLiteral("BrnMM"))->setCurrentIndex(month - 1);
    dialog->findChild<QComboBox *>(QStringLiteral("BrnDD"))->setCurrentIndex(day - 1);
    QTest::mouseClick(dialog->Save, Qt::LeftButton);
    QCOMPARE(dialog->pReturn, message.isEmpty());
    QCOMPARE(m_ui->messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refused date turns the dialog to the user info page.
    if (!message.isEmpty())
        QCOMPARE(dialog->currentPage(), int(PrefDlg::UserInfo));
}

void TestPrefDlg::screenshots()
{
    // Fills every page with sample values, then saves one picture per page, named by its row
    // number plus one and a page word.
    gPrefS[19] = QStringLiteral("/home/sato/書類/Quorvane/");
    gPrefS[16] = QStringLiteral("未使用/");
    gPrefS[12] = QStringLiteral("バックアップ/");
    gPref[5] = 5;
    gPref[9] = 45;
    gPref[8] = 1;
    gPref[26] = 1;
    gPrefS[14] = QStringLiteral("日記/2010年の日記.qzb");
    gPref[27] = 1;
    gPrefS[15] = QStringLiteral("日記/完了した予定.qzb");
    gPref[64] = 2;
    gPref[53] = 1;
    gPref[24] = 2;
    gPref[28] = 1;
    gPref[65] = 1;
    gPref[73] = 1;
    gPrefS[9] = PasswordVerifier::make(QStringLiteral("Sakura2010"));
    gPref[19] = 1;
    gPref[31] = 1985;
    gPref[32] = 4;
    gPref[33] = 12;
    gPrefS[0] = QStringLiteral("佐藤");
    gPrefS[1] = QStringLiteral("花子");
    const QString folder = dataFolder();
    // An explanation file other than the standard one, so the assistant page shows a chosen file.
    writeExplFile(folder + QStringLiteral("expl_ねこ"), "expl");
    gPrefS[11] = QStringLiteral("expl_ねこ");

    const auto dialog = filledDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const char *names[] = {"startup", "documents", "boards", "imageprint", "cards",
                           "assistant", "other", "password", "userinfo"};
    for (int row = 0; row < PrefDlg::PageCount; ++row) {
        dialog->ListBox1->setCurrentItem(rowItem(dialog->ListBox1, row));
        QCOMPARE(dialog->currentPage(), row);
        // Each row selects its page before the picture is saved, so the names follow the page
        // order.
        QVERIFY(saveScreenshot(*dialog, QStringLiteral("prefdlg-%1-%2.png").arg(row + 1).arg(QLatin1String(names[row]))));
    }
}

QTEST_MAIN(TestPrefDlg)
#include "tst_prefdlg.moc"
