/*
 * Binds the preferences dialog to the gPref numbers and gPrefS strings through one static table,
 * where each entry names its controls, its index and how a value maps to a control. fill() walks
 * the table into the dialog, then sets the debug button and applies the dialog's enabling rules.
 * writeBack() walks the same table the other way. run() does both around exec() and writes back
 * only when pReturn says the dialog was saved. Controls are looked up by object name, so every
 * name in the table must match a child of PrefDlg.
 */
#include "prefs/PrefBinding.h"

#include "prefs/PrefDlg.h"
#include "services/AppPassword.h"
#include "shared/Globals.h"
#include "shared/GlobalsDayFlag.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

using namespace Globals;

namespace {

using K = PrefBinding::Kind;

// The margins' range in millimetres.
const QList<qint32> kMargins = {0, 50};

// The five paths: their pop-up, the dialog property that holds the path and
// the method that shows it.
struct PathSlot {
    const char *popUp;
    // The PrefDlg string that holds the path for this pop-up; writeEntry reads the path from here,
    // not from the pop-up's rows.
    QString PrefDlg::*property;
    void (PrefDlg::*show)(const QString &);
};
const PathSlot kPaths[] = {
    {"PopupMenu1", &PrefDlg::pRpath, &PrefDlg::SetDocPopUp1}, {"PopupMenu4", &PrefDlg::pNpath, &PrefDlg::SetDocPopUp4},
    {"PopupMenu5", &PrefDlg::pBpath, &PrefDlg::SetDocPopUp5}, {"PopupMenu2", &PrefDlg::pDpath, &PrefDlg::SetDocPopUp2},
    {"PopupMenu3", &PrefDlg::pSpath, &PrefDlg::SetDocPopUp3},
};

// Matched by the Path entry's first control name; a name missing from kPaths ends at
// Q_UNREACHABLE.
const PathSlot &pathSlot(const QString &popUp)
{
    for (const PathSlot &slot : kPaths) {
        if (popUp == QLatin1String(slot.popUp))
            return slot;
    }
    Q_UNREACHABLE();
}

// The balloon closing times by row of PopExplTime.
constexpr qint32 kBalloonSeconds[] = {1, 3, 5, 10};
// The PopExplTime row shown while the box is off, and stored for a row outside kBalloonSeconds:
// row 1, which is 3 seconds.
constexpr int kBalloonDefaultRow = 1;

template <typename Control>
Control *control(const PrefDlg &dialog, const QString &name)
{
    // findChild searches recursively, so controls on any page are found. A missing name asserts in
    // debug builds.
    auto *found = dialog.findChild<Control *>(name);
    Q_ASSERT(found);
    return found;
}

// Values are stored 1-based. On a four-row pop-up, 0 selects row 0 and 9 selects row 3.
void selectRow(QComboBox *popUp, qint32 value)
{
    // A stored value outside the rows shows the nearest row.
    popUp->setCurrentIndex(qBound(0, value - 1, popUp->count() - 1));
}

bool ticked(const PrefDlg &dialog, const QString &name)
{
    return control<QAbstractButton>(dialog, name)->isChecked();
}

// Returns the first ticked button in list order, or -1 when none is ticked; radioValue() turns -1
// into the fallback's value.
int checkedButton(const PrefDlg &dialog, const QStringList &buttons)
{
    for (int i = 0; i < buttons.size(); ++i) {
        if (ticked(dialog, buttons.at(i)))
            return i;
    }
    return -1;
}

QString text(const PrefDlg &dialog, const QString &name)
{
    return control<QLineEdit>(dialog, name)->text();
}

qint32 row(const PrefDlg &dialog, const QString &name)
{
    return control<QComboBox>(dialog, name)->currentIndex();
}

void fillEntry(PrefDlg &dialog, const PrefBinding::Entry &entry)
{
    const QString &name = entry.controls.first();
    // An index past the end of gPref reads as 0 rather than failing. The kinds that use gPrefS
    // ignore this value.
    const qint32 value = entry.index < gPref.size() ? gPref.at(entry.index) : 0;
    switch (entry.kind) {
    case K::Box:
    case K::InvertedBox:
        control<QAbstractButton>(dialog, name)->setChecked(gConvIB(value, entry.kind == K::Box));
        break;
    case K::Value:
        control<QAbstractSlider>(dialog, name)->setValue(value);
        break;
    case K::RowOffset:
        selectRow(control<QComboBox>(dialog, name), value);
        break;
    case K::Number:
        control<QLineEdit>(dialog, name)->setText(QString::number(value));
        break;
    case K::Radio:
        // A value that matches no button ticks the entry's fallback button. For example, 7 for
        // gPref(64) ticks RadioButton8.
        control<QAbstractButton>(dialog, entry.controls.at(PrefBinding::radioButton(entry, value)))->setChecked(true);
        break;
    case K::Path: {
        const PathSlot &slot = pathSlot(name);
        (dialog.*slot.show)(gPrefS.value(entry.index));
        break;
    }
    case K::Text:
        control<QLineEdit>(dialog, name)->setText(gPrefS.value(entry.index));
        break;
    case K::BalloonTime: {
        // 0 seconds turns the box off and shows the 3-second row. 5 ticks the box and shows row 2.
        // An unlisted value such as 7 ticks the box and leaves the row as it is.
        const auto [on, shownRow] = PrefBinding::balloonControls(value);
        control<QAbstractButton>(dialog, name)->setChecked(on);
        if (shownRow >= 0)
            control<QComboBox>(dialog, entry.controls.at(1))->setCurrentIndex(shownRow);
        break;
    }
    case K::ExplFile:
        // The dialog selects the file in use itself when it opens.
        break;
    case K::AlignedBox:
        // The box is set only while gPref(65), the InfoAround box, is non-zero; otherwise it keeps
        // the state it was built with.
        if (gPref.value(65) != 0)
            control<QAbstractButton>(dialog, name)->setChecked(gConvIB(value, true));
        break;
    case K::Password:
        dialog.pPasswd = gPrefS.value(entry.index);
        // UsePKey follows gPref(19) only when a password exists; with no password it keeps its
        // built state.
        if (!dialog.pPasswd.isEmpty())
            control<QAbstractButton>(dialog, entry.controls.at(1))->setChecked(gPref.value(19) == 1);
        break;
    case K::BirthDate:
        // Without a birth year the page keeps its empty year, month 1, day 1.
        if (value != 0) {
            control<QLineEdit>(dialog, name)->setText(QString::number(value));
            selectRow(control<QComboBox>(dialog, entry.controls.at(1)), gPref.value(entry.index + 1));
            selectRow(control<QComboBox>(dialog, entry.controls.at(2)), gPref.value(entry.index + 2));
        }
        break;
    }
}

void writeEntry(const PrefDlg &dialog, const PrefBinding::Entry &entry)
{
    const QString &name = entry.controls.first();
    switch (entry.kind) {
    case K::Box:
    case K::InvertedBox:
    case K::AlignedBox:
        // AlignedBox is written even when fillEntry did not set it, and it uses the plain-box
        // conversion.
        gPref[entry.index] = gConvBI(ticked(dialog, name), entry.kind != K::InvertedBox);
        break;
    case K::Value:
        gPref[entry.index] = control<QAbstractSlider>(dialog, name)->value();
        break;
    case K::RowOffset:
        // Rows are 0-based and values 1-based, the inverse of selectRow().
        gPref[entry.index] = row(dialog, name) + 1;
        break;
    case K::Number:
        // Text that is not a whole number is stored as 0. Save_Action has already checked the
        // margins' range through ChkNumbers().
        gPref[entry.index] = PrefBinding::wholeNumber(text(dialog, name)).value_or(0);
        break;
    case K::Radio:
        // When no button is ticked, the fallback button's value is stored.
        gPref[entry.index] = PrefBinding::radioValue(entry, checkedButton(dialog, entry.controls));
        break;
    case K::Path:
        // The path comes from the dialog property, not from the pop-up.
        gPrefS[entry.index] = dialog.*pathSlot(name).property;
        break;
    case K::Text:
        gPrefS[entry.index] = text(dialog, name);
        break;
    case K::BalloonTime:
        gPref[entry.index] = PrefBinding::balloonSeconds(ticked(dialog, name), row(dialog, entry.controls.at(1)));
        break;
    case K::ExplFile:
        // An empty pExplName keeps the file already stored.
        if (!dialog.pExplName.isEmpty())
            gPrefS[entry.index] = dialog.pExplName;
        break;
    case K::Password: {
        // AppPassword::typed runs only when the password differs from the stored one, and it runs
        // before gPrefS takes the new password.
        if (dialog.pPasswd != gPrefS.value(entry.index))
            AppPassword::typed(dialog.pWord, dialog.pPasswd);
        gPrefS[entry.index] = dialog.pPasswd;
        const bool set = !dialog.pPasswd.isEmpty();
        // gPref(18) records whether any password is set. gPref(19) records the UsePKey box and is
        // forced to 0 when there is no password.
        gPref[18] = set ? 1 : 0;
        gPref[19] = set && ticked(dialog, entry.controls.at(1)) ? 1 : 0;
        break;
    }
    case K::BirthDate:
        // An empty or unreadable year stores 0, which fillEntry treats as no birth date. Month and
        // day are still stored 1-based.
        gPref[entry.index] = PrefBinding::wholeNumber(text(dialog, name)).value_or(0);
        gPref[entry.index + 1] = row(dialog, entry.controls.at(1)) + 1;
        gPref[entry.index + 2] = row(dialog, entry.controls.at(2)) + 1;
        break;
    }
}

} // namespace

const QList<PrefBinding::Entry> &PrefBinding::table()
{
    // The Path, Text, ExplFile and Password entries index gPrefS and all others index gPref, so
    // one number can serve both. For example, 12 is ReminderQuit and PopupMenu5, 11 is BalloonTime
    // and ExplFile, and 9 is RemInterval and Password.
    static const QList<Entry> entries = {
        // 起動時
        {K::Box, {QStringLiteral("ReminderShow")}, 13, {}},
        {K::Box, {QStringLiteral("ReminderOff")}, 8, {}},
        {K::Value, {QStringLiteral("RemInterval")}, 9, {}},
        {K::Box, {QStringLiteral("ReminderQuit")}, 12, {}},
        {K::Box, {QStringLiteral("ReminderMemo")}, 7, {}},
        {K::Box, {QStringLiteral("OpenToday")}, 21, {}},
        {K::Box, {QStringLiteral("OpenAnime")}, 22, {}},
        {K::Box, {QStringLiteral("OpenCard")}, 23, {}},
        {K::Box, {QStringLiteral("OpenStyle")}, 6, {}},
        {K::Box, {QStringLiteral("OpenNavi")}, 17, {}},
        {K::Box, {QStringLiteral("OpenSmsg")}, 68, {}},
        // 書類全般
        {K::Path, {QStringLiteral("PopupMenu1")}, 19, {}},
        {K::Path, {QStringLiteral("PopupMenu4")}, 16, {}},
        {K::Path, {QStringLiteral("PopupMenu5")}, 12, {}},
        {K::RowOffset, {QStringLiteral("PopupMenu6")}, 5, {}},
        {K::Box, {QStringLiteral("DelBack")}, 16, {}},
        {K::InvertedBox, {QStringLiteral("MsgBack")}, 66, {}},
        {K::Box, {QStringLiteral("AddExt")}, 67, {}},
        // ボード
        {K::Box, {QStringLiteral("CheckBoard")}, 26, {}},
        {K::Path, {QStringLiteral("PopupMenu2")}, 14, {}},
        {K::Box, {QStringLiteral("CheckBoardWiz")}, 4, {}},
        {K::Box, {QStringLiteral("ChkFinBoard")}, 27, {}},
        {K::Path, {QStringLiteral("PopupMenu3")}, 15, {}},
        {K::Radio, {QStringLiteral("RadioButton8"), QStringLiteral("RadioButton9"), QStringLiteral("RadioButton10")}, 64,
         {0, 1, 2}, 0},
        // イメージ印刷: the printing reads gPref(54) as the left and gPref(55)
        // as the top margin.
        {K::Radio, {QStringLiteral("RadioButton1"), QStringLiteral("RadioButton2")}, 51, {0, 1}, 1},
        {K::Radio, {QStringLiteral("RadioButton3"), QStringLiteral("RadioButton4")}, 52, {0, 1}, 1},
        {K::Radio, {QStringLiteral("RadioButton5"), QStringLiteral("RadioButton6"), QStringLiteral("RadioButton7")}, 53,
         {0, 1, 2}, 2},
        {K::Number, {QStringLiteral("EditField1")}, 55, kMargins, -1, QStringLiteral("余白（上）")},
        {K::Number, {QStringLiteral("EditField2")}, 54, kMargins, -1, QStringLiteral("余白（左）")},
        {K::Number, {QStringLiteral("EditField3")}, 56, kMargins, -1, QStringLiteral("余白（右）")},
        {K::Number, {QStringLiteral("EditField4")}, 57, kMargins, -1, QStringLiteral("余白（下）")},
        // カード
        {K::Radio, {QStringLiteral("CdIdxNo"), QStringLiteral("CdIdxOpen"), QStringLiteral("CdIdxClose")}, 24, {0, 1, 2}, 2},
        {K::Radio, {QStringLiteral("FinCardNone"), QStringLiteral("FinCardDel"), QStringLiteral("FinCardFolder")}, 25,
         {0, 1, 2}, 2},
        {K::Box, {QStringLiteral("ChkChange")}, 28, {}},
        // 説明キャラクタ
        {K::Box, {QStringLiteral("PopExplOn")}, 10, {}},
        {K::BalloonTime, {QStringLiteral("PopExplCls"), QStringLiteral("PopExplTime")}, 11, {}},
        {K::Box, {QStringLiteral("PopNAniOn")}, 20, {}},
        {K::ExplFile, {QStringLiteral("PopExpl")}, 11, {}},
        // その他
        {K::Box, {QStringLiteral("TWordOn")}, 15, {}},
        {K::Box, {QStringLiteral("DlgIconOS")}, 38, {}},
        {K::Box, {QStringLiteral("DaysOn")}, 14, {}},
        {K::Box, {QStringLiteral("NaviDbl")}, 58, {}},
        {K::Box, {QStringLiteral("InfoAround")}, 65, {}},
        {K::AlignedBox, {QStringLiteral("SmsgFitNavi")}, 73, {}},
        // パスワード
        {K::Password, {QStringLiteral("PwdStat"), QStringLiteral("UsePKey")}, 9, {}},
        // ユーザ情報
        {K::BirthDate, {QStringLiteral("BrnYY"), QStringLiteral("BrnMM"), QStringLiteral("BrnDD")}, 31, {}},
        {K::Text, {QStringLiteral("Name0")}, 0, {}},
        {K::Text, {QStringLiteral("Name1")}, 1, {}},
    };
    return entries;
}

int PrefBinding::radioButton(const Entry &entry, qint32 value)
{
    // indexOf finds the first button with a matching value, and a missing value gives the
    // fallback. For example, 5 for gPref(53) gives button 2.
    const qsizetype button = entry.values.indexOf(value);
    return button < 0 ? entry.fallback : int(button);
}

qint32 PrefBinding::radioValue(const Entry &entry, int checkedButton)
{
    // -1 maps to the fallback; any other index must lie within values.
    return entry.values.at(checkedButton < 0 ? entry.fallback : checkedButton);
}

std::pair<bool, int> PrefBinding::balloonControls(qint32 seconds)
{
    // 0 seconds stands for the box off, with the default row shown.
    if (seconds == 0)
        return {false, kBalloonDefaultRow};
    const auto *found = std::find(std::begin(kBalloonSeconds), std::end(kBalloonSeconds), seconds);
    return {true, found == std::end(kBalloonSeconds) ? -1 : int(found - std::begin(kBalloonSeconds))};
}

qint32 PrefBinding::balloonSeconds(bool ticked, int row)
{
    if (!ticked)
        return 0;
    // An unticked box stores 0. A row out of range stores 3 seconds, the default row's time.
    return row >= 0 && row < int(std::size(kBalloonSeconds)) ? kBalloonSeconds[row] : kBalloonSeconds[kBalloonDefaultRow];
}

std::optional<int> PrefBinding::wholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // NFKC turns full-width digits such as "１２" into "12" before trimming. Signs, inner spaces and
    // decimal points fail the pattern.
    const QString plain = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (!digits.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    // toInt fails on a digit string too long for an int, such as "99999999999", which also gives
    // nullopt.
    const int value = plain.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void PrefBinding::fill(PrefDlg &dialog)
{
    for (const Entry &entry : table())
        fillEntry(dialog, entry);
    // A gPref(40) of 1 or more shows and enables the debug button; 0 or below hides and disables
    // it.
    const bool debug = gPref.value(40) >= 1;
    dialog.DebugBtn->setVisible(debug);
    dialog.DebugBtn->setEnabled(debug);
    // Runs after every control is filled, so the enabling rules see the stored states.
    dialog.EnableControls();
}

void PrefBinding::writeBack(const PrefDlg &dialog)
{
    for (const Entry &entry : table())
        writeEntry(dialog, entry);
}

bool PrefBinding::run()
{
    PrefDlg dialog;
    fill(dialog);
    dialog.exec();
    // Cancel_Action clears pReturn, and Save_Action sets it only after its checks pass.
    if (dialog.pReturn)
        writeBack(dialog);
    return dialog.pReturn;
}
