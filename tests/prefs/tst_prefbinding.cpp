/*
 * Tests PrefBinding, which ties preference slots in the global arrays gPref (numbers) and gPrefS
 * (strings) to controls of PrefDlg: fill copies stored values into the controls, and writeBack
 * copies them out again. The entry table is checked for its shape, and the helpers that convert
 * radio groups, balloon timing and typed numbers are checked on their own. roundTrip fills a
 * dialog, overwrites every preference and writes back, so any slot the binding misses still holds
 * the spoiling value. The last tests launch the application through AppFixture to see when
 * preferences reach the file and when windows are laid out again.
 */
#include "prefs/PrefBinding.h"
#include "prefs/PrefDlg.h"

#include "app/App.h"
#include "platform/AppPaths.h"
#include "services/MessageTable.h"
#include "services/PrefFile.h"
#include "services/PrefStore.h"
#include "shared/Globals.h"
#include "util/PasswordVerifier.h"

#include "../app/AppFixture.h"
#include "ModalDriver.h"
#include "SavedPrefs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTest>

using namespace Globals;

namespace {

using Numbers = QMap<int, qint32>;
using Strings = QMap<int, QString>;

// Returns the whole file, or an empty array when it can't be opened, so a missing file compares as
// empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies the test values into the global slots; slots not named keep the values init set.
void store(const Numbers &numbers, const Strings &strings)
{
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        gPref[it.key()] = it.value();
    for (auto it = strings.begin(); it != strings.end(); ++it)
        gPrefS[it.key()] = it.value();
}

// Fills a dialog from the preferences, spoils every preference, writes the
// dialog back: what was written is what the dialog held.
void roundTrip(const std::function<void(PrefDlg &)> &edit = {})
{
    PrefDlg dialog;
    PrefBinding::fill(dialog);
    if (edit)
        edit(dialog);
    // Slot 40 holds the debug mode, which writeBack leaves alone. Any other slot that writeBack
    // skips keeps -7 and then fails the test's comparisons.
    for (int i = 0; i < gPref.size(); ++i) {
        if (i != 40)
            gPref[i] = -7;
    }
    // roundTripOfEveryControl relies on these "spoilt" strings to see that slot 11 was left
    // unwritten.
    for (int i = 0; i < gPrefS.size(); ++i)
        gPrefS[i] = QStringLiteral("spoilt");
    PrefBinding::writeBack(dialog);
}

template <typename Control>
Control *find(PrefDlg &dialog, const char *name)
{
    // Looks up a child control by object name. findChild gives null when no child has that name.
    return dialog.findChild<Control *>(QLatin1String(name));
}

// A navigator that counts how often it is laid out again.
class CountingNavigator : public QWidget
{
    Q_OBJECT

public:
    // Q_INVOKABLE makes InitApp callable by name through the meta-object system. Each call adds
    // one to laidOut.
    int laidOut = 0;
    Q_INVOKABLE void InitApp() { ++laidOut; }
};

} // namespace

class TestPrefBinding : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableBindsEachPreferenceOnce();
    void radioConversions();
    void balloonConversions_data();
    void balloonConversions();
    void wholeNumbers_data();
    void wholeNumbers();
    void roundTripOfEveryControl_data();
    void roundTripOfEveryControl();
    void storedValuesWrittenBack_data();
    void storedValuesWrittenBack();
    void editedControlsWrittenBack_data();
    void editedControlsWrittenBack();
    void passwordWriteBack_data();
    void passwordWriteBack();
    void menuCommandSaves();
    void cancelWritesNothing();
    void windowsRefreshedOnlyAfterSaving();

private:
    // Started in init and stopped in cleanup around every test function.
    AppFixture m_fx;
};

void TestPrefBinding::init()
{
    m_fx.start();
    // Preferences and message texts are reset before each test, so values one test sets do not
    // carry into the next.
    PrefStore::InitPref();
    MessageTable::InitRscs();
}

void TestPrefBinding::cleanup()
{
    m_fx.stop();
}

void TestPrefBinding::tableBindsEachPreferenceOnce()
{
    QSet<int> numbers;
    QSet<int> strings;
    QSet<QString> controls;
    for (const PrefBinding::Entry &entry : PrefBinding::table()) {
        using K = PrefBinding::Kind;
        // Text kinds index gPrefS and all other kinds index gPref, so the same number may appear
        // once in each set.
        const bool text = entry.kind == K::Path || entry.kind == K::Text || entry.kind == K::ExplFile
                          || entry.kind == K::Password;
        QSet<int> &indices = text ? strings : numbers;
        // A repeated index within one array would mean two entries write the same slot.
        QVERIFY2(!indices.contains(entry.index), qPrintable(entry.controls.first()));
        indices.insert(entry.index);
        for (const QString &control : entry.controls) {
            // Each control name may belong to only one entry.
            QVERIFY2(!controls.contains(control), qPrintable(control));
            controls.insert(control);
        }
        // A radio entry has one value per button, and its fallback must be a valid button index.
        if (entry.kind == K::Radio) {
            QCOMPARE(entry.values.size(), entry.controls.size());
            QVERIFY(entry.fallback >= 0 && entry.fallback < entry.values.size());
        }
        // A number entry carries exactly two values and a caption.
        if (entry.kind == K::Number) {
            QCOMPARE(entry.values.size(), 2);
            QVERIFY(!entry.caption.isEmpty());
        }
    }
    // The debug mode is the dialog's own: the binding leaves it alone. The
    // password entry also writes gPref(18) and gPref(19), the birth date
    // gPref(32) and gPref(33).
    QCOMPARE(numbers, QSet<int>({13, 8, 9, 12, 7, 21, 22, 23, 6, 17, 68, 5, 16, 66, 67, 26, 4, 27, 64, 51,
                                 52, 53, 54, 55, 56, 57, 24, 25, 28, 10, 11, 20, 15, 38, 14, 58, 65, 73, 31}));
    // The string slots bound by path, text, explanation file and password entries.
    QCOMPARE(strings, QSet<int>({19, 16, 12, 14, 15, 11, 9, 0, 1}));
}

void TestPrefBinding::radioConversions()
{
    // Returns an empty Entry when no radio entry uses the index, and the comparisons below then
    // fail.
    const auto entryOf = [](int index) {
        for (const PrefBinding::Entry &entry : PrefBinding::table()) {
            if (entry.kind == PrefBinding::Kind::Radio && entry.index == index)
                return entry;
        }
        return PrefBinding::Entry{};
    };
    const PrefBinding::Entry posting = entryOf(64);
    // For slot 64, stored values 1 and 2 select buttons 1 and 2, and 7, which no button carries,
    // gives the fallback button 0; button -1 (none checked) writes 0.
    QCOMPARE(PrefBinding::radioButton(posting, 2), 2);
    QCOMPARE(PrefBinding::radioButton(posting, 1), 1);
    QCOMPARE(PrefBinding::radioButton(posting, 7), 0);
    QCOMPARE(PrefBinding::radioValue(posting, -1), 0);
    const PrefBinding::Entry index = entryOf(24);
    // For slot 24, value 0 selects button 0, and the unmatched -3 gives button 2, so each entry
    // has its own fallback.
    QCOMPARE(PrefBinding::radioButton(index, 0), 0);
    QCOMPARE(PrefBinding::radioButton(index, -3), 2);
    QCOMPARE(PrefBinding::radioValue(index, 2), 2);
}

void TestPrefBinding::balloonConversions_data()
{
    // balloonControls turns stored seconds into the box's tick and the time pop-up row: 0 unticks
    // the box with row 1, the four listed times 1, 3, 5 and 10 are rows 0 to 3, and other times
    // tick the box but leave the row at -1.
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("row");
    QTest::addColumn<qint32>("written");
    // The box unticked writes 0 whatever the row, so "never closes" survives the trip.
    QTest::newRow("never closes") << 0 << false << 1 << 0;
    QTest::newRow("1 second") << 1 << true << 0 << 1;
    QTest::newRow("3 seconds") << 3 << true << 1 << 3;
    QTest::newRow("5 seconds") << 5 << true << 2 << 5;
    QTest::newRow("10 seconds") << 10 << true << 3 << 10;
    // With no row matching, writing back from row 0 gives 1 second, so 2 or 7 seconds come back as
    // 1.
    QTest::newRow("2 seconds: row left") << 2 << true << -1 << 1;
    QTest::newRow("7 seconds: row left") << 7 << true << -1 << 1;
}

void TestPrefBinding::balloonConversions()
{
    QFETCH(qint32, stored);
    QFETCH(bool, ticked);
    QFETCH(int, row);
    QFETCH(qint32, written);
    QCOMPARE(PrefBinding::balloonControls(stored), std::make_pair(ticked, row));
    // A row left alone is row 0 in a dialog just made.
    QCOMPARE(PrefBinding::balloonSeconds(ticked, row < 0 ? 0 : row), written);
}

void TestPrefBinding::wholeNumbers_data()
{
    // wholeNumber accepts digits with blanks around them, full-width digits and leading zeros. A
    // sign, a fraction, trailing letters, empty text or a value too big for an int give nothing.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: no number
    QTest::newRow("digits") << "12" << 12;
    QTest::newRow("blanks around") << " 8 " << 8;
    QTest::newRow("full-width") << "１９８５" << 1985;
    QTest::newRow("leading zero") << "08" << 8;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letters") << "abc" << -1;
    QTest::newRow("number then letters") << "12mm" << -1;
    QTest::newRow("sign") << "-3" << -1;
    QTest::newRow("fraction") << "7.5" << -1;
    // 99999999999 exceeds the int maximum of 2147483647.
    QTest::newRow("too long") << "99999999999" << -1;
}

void TestPrefBinding::wholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const std::optional<int> number = PrefBinding::wholeNumber(text);
    QCOMPARE(number.has_value(), value >= 0);
    if (number)
        QCOMPARE(*number, value);
}

void TestPrefBinding::roundTripOfEveryControl_data()
{
    // Three sets of values for every bound slot, plus those written alongside the password entry
    // (18, 19) and the birth date (32, 33). Each set must survive fill and writeBack unchanged.
    QTest::addColumn<Numbers>("numbers");
    QTest::addColumn<Strings>("strings");
    // A verifier made from a password, so slot 9 holds what the password panel would store.
    const QString verifier = PasswordVerifier::make(QStringLiteral("Sakura2010"));
    QTest::newRow("everything on") << Numbers{
        {13, 1}, {8, 1}, {9, 45}, {12, 1}, {7, 1}, {21, 1}, {22, 1}, {23, 1}, {6, 1}, {17, 1}, {68, 1},
        {5, 3}, {16, 1}, {66, 0}, {67, 1}, {26, 1}, {4, 1}, {27, 1}, {64, 2}, {51, 1}, {52, 1}, {53, 2},
        {54, 15}, {55, 10}, {56, 7}, {57, 9}, {24, 1}, {25, 2}, {28, 1}, {10, 1}, {11, 5}, {20, 1},
        {15, 1}, {38, 1}, {14, 1}, {58, 1}, {65, 1}, {73, 1}, {18, 1}, {19, 1}, {31, 1985}, {32, 4}, {33, 12}}
                                   << Strings{{19, "/home/sato/書類/"}, {16, "未使用/"}, {12, "バックアップ/"},
                                              {14, "日記/2011年.qzb"}, {15, "日記/完了.qzb"}, {11, "expl"},
                                              {9, verifier}, {0, "佐藤"}, {1, "花子"}};
    QTest::newRow("everything off") << Numbers{
        {13, 0}, {8, 0}, {9, 300}, {12, 0}, {7, 0}, {21, 0}, {22, 0}, {23, 0}, {6, 0}, {17, 0}, {68, 0},
        {5, 9}, {16, 0}, {66, 1}, {67, 0}, {26, 0}, {4, 0}, {27, 0}, {64, 0}, {51, 0}, {52, 0}, {53, 0},
        {54, 0}, {55, 0}, {56, 0}, {57, 0}, {24, 0}, {25, 0}, {28, 0}, {10, 0}, {11, 0}, {20, 0},
        {15, 0}, {38, 0}, {14, 0}, {58, 0}, {65, 0}, {73, 0}, {18, 0}, {19, 0}, {31, 0}, {32, 1}, {33, 1}}
                                    << Strings{{19, ""}, {16, ""}, {12, ""}, {14, ""}, {15, ""}, {11, "expl"},
                                               {9, ""}, {0, ""}, {1, ""}};
    // Slot 9 holds "plain" here, which is not a verifier and still comes back unchanged.
    QTest::newRow("middle values") << Numbers{
        {13, 1}, {8, 0}, {9, 1}, {12, 0}, {7, 1}, {21, 0}, {22, 1}, {23, 0}, {6, 1}, {17, 0}, {68, 1},
        {5, 1}, {16, 0}, {66, 0}, {67, 0}, {26, 1}, {4, 0}, {27, 1}, {64, 1}, {51, 0}, {52, 1}, {53, 1},
        {54, 50}, {55, 3}, {56, 12}, {57, 0}, {24, 2}, {25, 1}, {28, 0}, {10, 1}, {11, 10}, {20, 0},
        {15, 0}, {38, 1}, {14, 0}, {58, 1}, {65, 1}, {73, 0}, {18, 1}, {19, 0}, {31, 2000}, {32, 12}, {33, 31}}
                                   << Strings{{19, "/mnt/共有/"}, {16, "a/b/c/"}, {12, "控え/"}, {14, "上.qzb"},
                                              {15, "x/y/下.qzb"}, {11, "expl"}, {9, "plain"}, {0, "山田"}, {1, "太郎"}};
}

void TestPrefBinding::roundTripOfEveryControl()
{
    QFETCH(Numbers, numbers);
    QFETCH(Strings, strings);
    store(numbers, strings);
    roundTrip();
    // The message names the slot and the value found, so a failure shows which binding lost its
    // value.
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        QVERIFY2(gPref[it.key()] == it.value(),
                 qPrintable(QStringLiteral("gPref(%1) = %2").arg(it.key()).arg(gPref[it.key()])));
    // The option file is stored only when one was chosen.
    QCOMPARE(gPrefS[11], QStringLiteral("spoilt"));
    for (auto it = strings.begin(); it != strings.end(); ++it) {
        if (it.key() != 11)
            QCOMPARE(gPrefS[it.key()], it.value());
    }
}

void TestPrefBinding::storedValuesWrittenBack_data()
{
    // Stored values that no control can show come back as the control's fallback or nearest value.
    QTest::addColumn<int>("index");
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<qint32>("written");
    QTest::newRow("balloon time 2") << 11 << 2 << 1;
    // Posting date 5 matches no radio button, so the fallback button 0 writes 0; index 7 falls
    // back to button 2.
    QTest::newRow("posting date 5") << 64 << 5 << 0;
    QTest::newRow("index 7") << 24 << 7 << 2;
    QTest::newRow("finished cards 9") << 25 << 9 << 2;
    QTest::newRow("header 5") << 53 << 5 << 2;
    QTest::newRow("size 3") << 51 << 3 << 1;
    QTest::newRow("box 2") << 28 << 2 << 1;
    QTest::newRow("box -1") << 67 << -1 << 0;
    // The generations pop-up clamps to its rows: 12 comes back as 9 and 0 as 1.
    QTest::newRow("generations above the rows") << 5 << 12 << 9;
    QTest::newRow("generations below the rows") << 5 << 0 << 1;
    // 500 lies beyond the slider's upper end, 300, and is clamped to it.
    QTest::newRow("reminder time above the slider") << 9 << 500 << 300;
    // A box fed -2 or -1 writes 0.
    QTest::newRow("message on missing backup shown") << 66 << -2 << 0;
}

void TestPrefBinding::storedValuesWrittenBack()
{
    QFETCH(int, index);
    QFETCH(qint32, stored);
    QFETCH(qint32, written);
    gPref[index] = stored;
    roundTrip();
    QCOMPARE(gPref[index], written);
}

void TestPrefBinding::editedControlsWrittenBack_data()
{
    // Each row edits one control inside the round trip and expects the slot that control feeds.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value"); // text, row, or "tick" / "untick" / "select"
    QTest::addColumn<int>("index");
    QTest::addColumn<qint32>("written");
    // Margin fields 1 to 4 feed slots 55, 54, 56 and 57: top, left, right and bottom.
    QTest::newRow("top margin is the top") << "EditField1" << "20" << 55 << 20;
    // A full-width digit is read as its number.
    QTest::newRow("left margin is the left") << "EditField2" << "４" << 54 << 4;
    QTest::newRow("right margin") << "EditField3" << "11" << 56 << 11;
    QTest::newRow("bottom margin") << "EditField4" << "0" << 57 << 0;
    // MsgBack writes the inverse of its tick: ticked gives 0 and unticked gives 1.
    QTest::newRow("message on missing backup ticked") << "MsgBack" << "tick" << 66 << 0;
    QTest::newRow("message on missing backup unticked") << "MsgBack" << "untick" << 66 << 1;
    // The generations pop-up writes its row plus one: row 2 gives 3.
    QTest::newRow("generations row") << "PopupMenu6" << "2" << 5 << 3;
    QTest::newRow("asked posting date") << "RadioButton10" << "select" << 64 << 2;
    QTest::newRow("index at quit") << "CdIdxClose" << "select" << 24 << 2;
    // Row 2 of the time pop-up is 5 seconds, per balloonConversions.
    QTest::newRow("balloon closes, 5 seconds") << "PopExplTime" << "2" << 11 << 5;
    QTest::newRow("balloon never closes") << "PopExplCls" << "untick" << 11 << 0;
    QTest::newRow("aligned box written though disabled") << "SmsgFitNavi" << "tick" << 73 << 1;
    QTest::newRow("birth year typed") << "BrnYY" << "1985" << 31 << 1985;
    // The month and day pop-ups write their row plus one: row 1 gives 2 and row 29 gives 30.
    QTest::newRow("birth month") << "BrnMM" << "1" << 32 << 2;
    QTest::newRow("birth day") << "BrnDD" << "29" << 33 << 30;
}

void TestPrefBinding::editedControlsWrittenBack()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(int, index);
    QFETCH(qint32, written);
    // Slot 11 at 3 ticks the balloon box at row 1, so the edited time row or tick decides what is
    // written.
    gPref[11] = 3;
    roundTrip([&](PrefDlg &dialog) {
        QObject *target = dialog.findChild<QObject *>(control);
        QVERIFY(target);
        // The control's type decides how the value is applied: text for line edits, a row number
        // for pop-ups, and for buttons anything but "untick" checks them, so "tick" and "select"
        // both check.
        if (auto *edit = qobject_cast<QLineEdit *>(target))
            edit->setText(value);
        else if (auto *popUp = qobject_cast<QComboBox *>(target))
            popUp->setCurrentIndex(value.toInt());
        else
            qobject_cast<QAbstractButton *>(target)->setChecked(value != QLatin1String("untick"));
    });
    QCOMPARE(gPref[index], written);
}

void TestPrefBinding::passwordWriteBack_data()
{
    // Slot 9 holds the verifier, 18 whether a password is set, and 19 the protection. UsePKey
    // shows ticked only when slot 19 is 1 and a password exists, and it is enabled only with a
    // password.
    QTest::addColumn<QString>("password");
    QTest::addColumn<qint32>("protect");
    QTest::addColumn<bool>("tickShown");
    QTest::addColumn<qint32>("set");
    QTest::addColumn<qint32>("protectWritten");
    QTest::newRow("set, protected") << "x" << 1 << true << 1 << 1;
    // Protection 2 shows unticked, so it is written back as 0.
    QTest::newRow("set, protection 2 shows unticked") << "x" << 2 << false << 1 << 0;
    QTest::newRow("none, protection cannot stay") << "" << 1 << false << 0 << 0;
}

void TestPrefBinding::passwordWriteBack()
{
    QFETCH(QString, password);
    QFETCH(qint32, protect);
    QFETCH(bool, tickShown);
    QFETCH(qint32, set);
    QFETCH(qint32, protectWritten);
    // An empty password stores an empty string rather than a verifier.
    gPrefS[9] = password.isEmpty() ? QString() : PasswordVerifier::make(password);
    gPref[19] = protect;
    const QString stored = gPrefS[9];
    roundTrip([&](PrefDlg &dialog) {
        auto *box = find<QCheckBox>(dialog, "UsePKey");
        QCOMPARE(box->isChecked(), tickShown);
        QCOMPARE(box->isEnabled(), !password.isEmpty());
        // A disabled box ticked by hand still cannot protect without a password.
        if (password.isEmpty())
            box->setChecked(true);
    });
    // The verifier passes through writeBack unchanged.
    QCOMPARE(gPrefS[9], stored);
    QCOMPARE(gPref[18], set);
    QCOMPARE(gPref[19], protectWritten);
}

void TestPrefBinding::menuCommandSaves()
{
    // SavedPrefs::save must succeed before the application launches. The menu command then runs
    // the dialog modally, and the driver edits it and presses Save.
    QVERIFY(SavedPrefs::save());
    m_fx.app->launch({});
    gPref[31] = 0;
    gPrefS[0] = QStringLiteral("佐藤");
    QString shownName;
    // The driver acts while the dialog is modal and records the name the dialog was filled with
    // before it changes anything.
    ModalDriver<PrefDlg> driver([&shownName](PrefDlg *dialog) {
        shownName = dialog->findChild<QLineEdit *>(QStringLiteral("Name0"))->text();
        dialog->findChild<QLineEdit *>(QStringLiteral("Name1"))->setText(QStringLiteral("花子"));
        dialog->findChild<QLineEdit *>(QStringLiteral("BrnYY"))->setText(QStringLiteral("1985"));
        dialog->findChild<QCheckBox *>(QStringLiteral("AddExt"))->setChecked(true);
        dialog->Save->click();
    });
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("EditPref")));
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(shownName, QStringLiteral("佐藤"));
    QCOMPARE(gPrefS[1], QStringLiteral("花子"));
    QCOMPARE(gPref[31], 1985);
    // Ticking AddExt lands in slot 67.
    QCOMPARE(gPref[67], 1);
    // No modal window is left open after Save.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestPrefBinding::cancelWritesNothing()
{
    // The preference file written at the first quit is captured. A second application then opens
    // the dialog, changes several controls and the password, and cancels, and the second quit must
    // leave the file byte for byte the same.
    QVERIFY(SavedPrefs::save([] {
        gPrefS[0] = QStringLiteral("佐藤");
        gPref[24] = 1;
    }));
    const QString prefFile = AppPaths::preferenceFolder() + PrefFile::fileName();
    m_fx.app->launch({});
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileQuit")));
    QVERIFY(m_fx.app->ended());
    const QByteArray before = fileBytes(prefFile);
    // A non-empty file shows that the first quit wrote the preferences.
    QVERIFY(!before.isEmpty());

    m_fx.newApp();
    m_fx.app->launch({});
    ModalDriver<PrefDlg> driver([](PrefDlg *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("Name0"))->setText(QStringLiteral("鈴木"));
        dialog->findChild<QRadioButton *>(QStringLiteral("CdIdxClose"))->setChecked(true);
        dialog->findChild<QCheckBox *>(QStringLiteral("OpenNavi"))->setChecked(false);
        dialog->findChild<QSlider *>(QStringLiteral("RemInterval"))->setValue(200);
        // pPasswd is set directly, which changes the dialog's pending password without the
        // password panel.
        dialog->pPasswd = PasswordVerifier::make(QStringLiteral("Sakura2010"));
        dialog->Cancel->click();
    });
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("EditPref")));
    QCOMPARE(driver.shown(), 1);
    // Cancel leaves the global slot as it was.
    QCOMPARE(gPrefS[0], QStringLiteral("佐藤"));
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileQuit")));
    QVERIFY(m_fx.app->ended());
    QCOMPARE(fileBytes(prefFile), before);
}

void TestPrefBinding::windowsRefreshedOnlyAfterSaving()
{
    // Slot 19 points at a documents folder that exists.
    gPrefS[19] = m_fx.home->makeFolder(QStringLiteral("書類"));
    CountingNavigator navigator;
    // The factory gives the application the counting navigator in place of its own, so the test
    // can count its layouts.
    m_fx.app->setToolWindow(App::ToolWin::Navi, [&] { return &navigator; });
    m_fx.app->ShowNaviWin();

    ModalDriver<PrefDlg> cancelling([](PrefDlg *dialog) { dialog->Cancel->click(); });
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("EditPref")));
    QCOMPARE(cancelling.shown(), 1);
    // Cancelling does not lay the navigator out again.
    QCOMPARE(navigator.laidOut, 0);

    ModalDriver<PrefDlg> saving([](PrefDlg *dialog) { dialog->Save->click(); });
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("EditPref")));
    QCOMPARE(saving.shown(), 1);
    // Saving lays it out exactly once.
    QCOMPARE(navigator.laidOut, 1);
}

QTEST_MAIN(TestPrefBinding)
#include "tst_prefbinding.moc"
