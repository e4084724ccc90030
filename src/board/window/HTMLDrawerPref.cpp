// The drawer's settings sheet: filled from the board's drawer settings and
// written back when the user confirms.
#include "board/window/HTMLDrawer.h"

#include "board/BoardDB.h"
#include "board/window/BoardWin.h"
#include "board/window/HTMLDrawerDlg.h"
#include "board/window/MemoPage.h"
#include "shared/GlobalsDayFlag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Globals;

namespace {

// A size field shows its number only while its box is ticked.
void fillSize(QCheckBox *box, QLineEdit *field, bool on, qint32 value)
{
    // An unticked box leaves its field as made, empty, rather than showing the stored number.
    box->setChecked(on);
    if (on)
        field->setText(QString::number(value));
}

// A frame size: its box, its number and its unit (1 pixels, 2 percent; a
// unit the menu lacks leaves it on its first row).
void fillFrameSize(QCheckBox *box, QLineEdit *field, QComboBox *unit, qint32 unitValue, qint32 value)
{
    // Any nonzero unit ticks the box, even one outside 1 and 2.
    fillSize(box, field, unitValue != 0, value);
    // Units 1 and 2 pick rows 0 and 1. Zero, negatives and 3 or more keep the current row. For
    // example, unit 2 with value 50 ticks the box, shows 50 and picks percent.
    if (unitValue > 0 && unitValue <= unit->count())
        unit->setCurrentIndex(unitValue - 1);
}

qint32 frameUnit(const QCheckBox *box, const QComboBox *unit)
{
    // The inverse of fillFrameSize: the pixel row gives 1, the percent row 2, and an unticked box
    // 0, which the page reads as no size rule.
    return box->isChecked() ? unit->currentIndex() + 1 : 0;
}

} // namespace

qint32 HTMLDrawer::GetIndex(QComboBox *box, const QString &text)
{
    // The first matching row wins. For the size box, "14" matches row 1, while "13" is appended as
    // row 5.
    for (int row = 0; row < box->count(); ++row)
        if (box->itemText(row).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    // A missing setting is appended too: an absent font name adds a blank row, and an absent size
    // adds "0".
    box->addItem(text);
    return box->count() - 1;
}

void HTMLDrawer::GenPrefDlg()
{
    // A drawer not yet given a board window opens no sheet.
    if (!pBoard)
        return;
    BoardDB &board = *pBoard->pBrd;
    HTMLDrawerDlg dialog(this);
    // The head file is tested once here. That answer decides both which controls are locked and
    // what storePrefDlg writes, even if the file appears or goes while the sheet is open.
    const bool headFile = QFileInfo::exists(MemoPage::headFilePath());
    if (headFile) {
        // The head file shapes the page: its settings are not offered.
        for (QWidget *locked : std::initializer_list<QWidget *>{dialog.ComboBox1, dialog.ComboBox2, dialog.GroupBox1,
                                                                dialog.GroupBox2})
            locked->setEnabled(false);
    } else {
        // With a head file, the locked controls keep their made values and their settings are left
        // untouched.
        fillPrefDlg(dialog, board.pPref3, board.pPrefS3);
    }
    dialog.StaticText3->setVisible(headFile);
    // The stored drawer width doubles as the flag: any nonzero width ticks the box.
    dialog.CheckBox5->setChecked(board.pPref3.value(kDrawerWidth) != 0);
    dialog.CheckBox6->setChecked(gConvIB(board.pPref3.value(kRedrawAid), true));
    dialog.exec();
    // Cancel, Escape or the close button all leave pReturn false, so nothing is stored.
    if (!dialog.pReturn)
        return;
    storePrefDlg(dialog, board.pPref3, board.pPrefS3, headFile);
    emit refreshRequested();
}

void HTMLDrawer::fillPrefDlg(HTMLDrawerDlg &dialog, const QList<qint32> &settings, const QStringList &texts)
{
    dialog.ComboBox1->setCurrentIndex(GetIndex(dialog.ComboBox1, texts.value(kFontName)));
    dialog.ComboBox2->setCurrentIndex(GetIndex(dialog.ComboBox2, QString::number(settings.value(kFontSize))));
    // Only the value 1 selects the limit. Any other value, including a missing one read as 0,
    // selects no limit and leaves both size boxes unticked.
    if (settings.value(kImageLimit) == 1) {
        dialog.RadioButton2->setChecked(true);
        fillSize(dialog.CheckBox3, dialog.EditField1, gConvIB(settings.value(kImageWidthOn), true),
                 settings.value(kImageWidth));
        fillSize(dialog.CheckBox4, dialog.EditField4, gConvIB(settings.value(kImageHeightOn), true),
                 settings.value(kImageHeight));
    } else {
        dialog.RadioButton1->setChecked(true);
    }
    fillFrameSize(dialog.CheckBox1, dialog.EditField2, dialog.PopupMenu1, settings.value(kFrameWidthUnit),
                  settings.value(kFrameWidth));
    fillFrameSize(dialog.CheckBox2, dialog.EditField3, dialog.PopupMenu2, settings.value(kFrameHeightUnit),
                  settings.value(kFrameHeight));
}

void HTMLDrawer::storePrefDlg(const HTMLDrawerDlg &dialog, QList<qint32> &settings, QStringList &texts,
                              bool headFile) const
{
    if (!headFile) {
        // Indexing with [] needs settings to hold at least 14 entries and texts at least 2,
        // because [] does not grow a list as value() falls back.
        texts[kFontName] = dialog.ComboBox1->currentText();
        // A size typed as "16px" is stored as 16, and a non-number as 0.
        settings[kFontSize] = HTMLDrawerDlg::numberOf(dialog.ComboBox2->currentText());
        settings[kImageLimit] = dialog.RadioButton2->isChecked() ? 1 : 0;
        // With no limit chosen, the image sizes are not written, so the old ones return when the
        // limit is chosen again.
        if (dialog.RadioButton2->isChecked()) {
            settings[kImageWidthOn] = gConvBI(dialog.CheckBox3->isChecked(), true);
            settings[kImageWidth] = HTMLDrawerDlg::numberOf(dialog.EditField1->text());
            settings[kImageHeightOn] = gConvBI(dialog.CheckBox4->isChecked(), true);
            settings[kImageHeight] = HTMLDrawerDlg::numberOf(dialog.EditField4->text());
        }
        settings[kFrameWidthUnit] = frameUnit(dialog.CheckBox1, dialog.PopupMenu1);
        settings[kFrameHeightUnit] = frameUnit(dialog.CheckBox2, dialog.PopupMenu2);
        // The frame numbers are stored even with their box unticked; the unit 0 keeps the page
        // from using them.
        settings[kFrameWidth] = HTMLDrawerDlg::numberOf(dialog.EditField2->text());
        settings[kFrameHeight] = HTMLDrawerDlg::numberOf(dialog.EditField3->text());
    }
    // The width kept is the drawer's width at the moment of saving, not a typed value.
    settings[kDrawerWidth] = dialog.CheckBox5->isChecked() ? width() : 0;
    // The two options are written even with a head file, as they sit outside the locked groups.
    settings[kRedrawAid] = gConvBI(dialog.CheckBox6->isChecked(), true);
}
