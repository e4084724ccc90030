// The card editor: showing a card page, reading the controls back, the
// change test and the commit, and the handlers that keep the date, repeat
// and kind controls consistent.
#include "card/window/CardWin.h"

#include "board/StyleScrap.h"
#include "card/CardCommit.h"
#include "card/CardDB.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/TextFieldJP2.h"
#include "controls/ToolbarBoard.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsStyle.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace Globals;

namespace {

// Marks combo rows that selectValue adds for values no row stands for.
constexpr int kExtraRole = Qt::UserRole + 1;
// Day rows from this index on enable the weekday box.
constexpr int kFirstCodeRow = 32;
// Day rows 0 to 30 stand for days 1 to 31, and ChkLastDay clamps them to the month's length.
constexpr int kLastPlainDayRow = 30;

// Selects the row that stands for value. A value no row stands for (a year
// beyond the tables, a category that is no longer offered) gets a row of its
// own while the page is shown, so that an untouched commit keeps it.
void selectValue(QComboBox *combo, qint32 value, const QString &caption)
{
    // The walk runs backwards so that a removal does not shift rows still to be checked. An extra
    // row for the same value is kept and reused rather than added twice.
    for (int i = combo->count() - 1; i >= 0; --i) {
        if (combo->itemData(i, kExtraRole).toBool() && combo->itemData(i).toInt() != value)
            combo->removeItem(i);
    }
    int row = combo->findData(value);
    // For example, a year of 2099 that no row holds gets an appended row "2099年", which is flagged
    // as extra and selected.
    if (row < 0) {
        combo->addItem(caption, value);
        row = combo->count() - 1;
        combo->setItemData(row, true, kExtraRole);
    }
    combo->setCurrentIndex(row);
}

qint32 valueOf(const QComboBox *combo)
{
    // A combo with no current row gives 0.
    return combo->currentData().toInt();
}

QString bodyText(const QTextEdit *area)
{
    return gStandardCRLF(area->toPlainText());
}

void setBodyText(QTextEdit *area, const QString &text)
{
    // Stored text separates lines with gCR. The copy is needed because replace changes its string
    // in place.
    QString lines = text;
    area->setPlainText(lines.replace(gCR, QLatin1String("\n")));
}

} // namespace

TextAreaJP2Undo *CardWin::bodyArea() const
{
    // Index 1 is the styled area and 0 the plain one. With no document the plain area is used.
    return TextArea1[pCrd && pCrd->pPref.value(4) == 1 ? 1 : 0];
}

ToolTarget CardWin::toolTarget()
{
    if (!pCrd)
        return {};
    ToolTarget target;
    target.place = ToolTarget::Place::CardBody;
    target.undoArea = bodyArea();
    target.areas << target.undoArea;
    target.styled = pCrd->pPref.value(4) == 1;
    // Edits made by the palette or phrase list mark the document changed.
    target.markChanged = [this] { pCrd->wChanged(true); };
    return target;
}

// ------------------------------------------------------------------ showing

void CardWin::SetControl(qint32 i)
{
    // A page index outside the document is ignored and the controls keep what they show.
    if (!pCrd || i < 0 || i >= pCrd->pPage.size())
        return;
    const CardEditorValues v = CardCommit::shown(pCrd->pPage.at(i));
    SetKindBtn(v.kind);
    selectValue(PopCatgy, v.category, QStringLiteral("分類 %1").arg(v.category));
    selectValue(Year, v.year, QStringLiteral("%1年").arg(v.year));
    selectValue(Month, v.month, QStringLiteral("%1月").arg(v.month));
    selectValue(Day, v.day, QString::number(v.day));
    selectValue(DoW, v.weekday, QString::number(v.weekday));
    FinCheck->setChecked(v.done);
    selectValue(PopInterval, v.repeat, QString::number(v.repeat));
    PauseCheck->setChecked(v.pause);
    // Each box before its field: ticking a box puts "1" into the field.
    ShiftCheck->setChecked(v.shiftChecked);
    ShiftDay->setText(v.shiftText);
    PreWCheck->setChecked(v.noticeChecked);
    PreWDay->setText(v.noticeText);
    ChkReminder->setChecked(v.reminder);
    // The current link and program start out equal to the stored ones. Later edits change only
    // pLaunch and pLpath, so commits can tell the two apart.
    pLaunchInit = v.launchInit;
    pLpathInit = v.linkInit;
    pLaunch = pLaunchInit;
    pLpath = pLpathInit;
    InitLinkAction();
    addLaunchRow();
    showBody(v);
    HeadField->setText(v.heading);
    InitKeyMenu(v.keywords);
    CreDate->setText(v.created);
    ModDate->setText(v.modified);
    // Read back from the controls after they are filled, so the body as shown is kept exactly as
    // the editor holds it. Later change tests compare against this.
    m_shown = editorValues();
}

void CardWin::showBody(const CardEditorValues &v)
{
    TextAreaJP2Undo *area = bodyArea();
    // Cards of kind 2 and above show their link path in the body area instead of a body.
    if (v.kind >= 2) {
        setBodyText(area, pLpathInit);
        return;
    }
    const StyledText styled = gStyleSet(v.bodyStyle);
    // A styled document writes text and styles into the area. A plain one resets the plain font
    // and sets only the text.
    if (pCrd->pPref.value(4) == 1) {
        styled.toDocument(*area->document());
    } else {
        InitTFstyle();
        setBodyText(area, styled.text());
    }
    // The cursor is put at the start so a newly shown page opens at its top.
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(0);
    area->setTextCursor(cursor);
}

CardEditorValues CardWin::editorValues() const
{
    CardEditorValues v;
    v.kind = pKind;
    v.category = valueOf(PopCatgy);
    v.year = valueOf(Year);
    v.month = valueOf(Month);
    v.day = valueOf(Day);
    v.weekday = valueOf(DoW);
    v.done = FinCheck->isChecked();
    v.repeat = valueOf(PopInterval);
    v.pause = PauseCheck->isChecked();
    v.shiftChecked = ShiftCheck->isChecked();
    v.shiftText = ShiftDay->text();
    v.noticeChecked = PreWCheck->isChecked();
    v.noticeText = PreWDay->text();
    v.reminder = ChkReminder->isChecked();
    v.launch = pLaunch;
    v.launchInit = pLaunchInit;
    v.link = pLpath;
    v.linkInit = pLpathInit;
    v.heading = HeadField->text();
    v.created = CreDate->text();
    v.modified = ModDate->text();
    v.keywords = keywords();
    const TextAreaJP2Undo *area = bodyArea();
    v.bodyText = bodyText(area);
    v.bodyStyle = gStyleGet(*area->document());
    // The shown body comes from m_shown, not from the page. The styled fields below always read
    // the styled area, whatever the setting.
    v.bodyTextShown = m_shown.bodyText;
    v.bodyStyleShown = m_shown.bodyStyle;
    v.styledBody = gStyleGet(*TextArea1[1]->document());
    v.styleData = StyleScrap::fromStyledText(StyledText::fromDocument(*TextArea1[1]->document()));
    return v;
}

// ------------------------------------------------------------------ committing

bool CardWin::SetDictionaryComp(qint32 i) const
{
    // The stored page is compared with the controls, and the comparison is told whether the
    // document uses styled bodies.
    return CardCommit::changed(editorValues(), pCrd->pPage.at(i), pCrd->pPref.value(4) == 1);
}

bool CardWin::SetDictionaryChg(qint32 i, bool ask)
{
    // Gives false for no document, a page out of range or no change. A true result tells callers
    // to show the page again.
    if (!pCrd || i < 0 || i >= pCrd->pPage.size() || !SetDictionaryComp(i))
        return false;
    if (gPref.value(28) == 1 && ask) {
        // The keyboard's third answer writes the page as the main button
        // does, so the document is marked changed for it too.
        const qint32 answer = gCautionDlg(this, 2, QString(), QStringLiteral("キャンセル"), QStringLiteral("変更"),
                                          gDialog.value(57));
        // Answer 1 cancels, and nothing is written.
        if (answer == 1)
            return false;
    }
    pCrd->wChanged(true);
    // The page is written with today's date. When the shift or notice value had to be unset, a
    // message follows.
    const CardCommit::Corrections corrections = CardCommit::write(editorValues(), pCrd->pPage[i], gNowDate());
    if (corrections.shiftUnset)
        gCautionDlg1(this, gDialog.value(51));
    if (corrections.noticeUnset)
        gCautionDlg1(this, gDialog.value(52));
    return true;
}

void CardWin::SetDictionary(qint32 i)
{
    // A plain document first copies its body into the styled area, which editorValues reads for
    // the styled fields.
    if (pCrd->pPref.value(4) != 1)
        EditFieldMove();
    CardCommit::fillNew(editorValues(), pCrd->pPage[i]);
}

void CardWin::EditFieldMove()
{
    if (pCrd->pPref.value(4) == 1)
        return;
    // The styled area takes the plain area's font and text with the system font style. This keeps
    // styledBody and styleData in step with the plain body.
    TextArea1[1]->setFont(TextArea1[0]->font());
    setBodyText(TextArea1[1], bodyText(TextArea1[0]));
    StyleScrap::useSystemFont(*TextArea1[1]->document());
}

// ------------------------------------------------------------------ new card, find hit

void CardWin::NewControl()
{
    SetKindBtn(0);
    selectValue(PopCatgy, 0, QStringLiteral("分類 0"));
    // A new page takes the day a new document's first page takes, today,
    // also after the tables' years: such a year shows as a row of its own,
    // as a stored one does.
    selectValue(Year, gYY, QStringLiteral("%1年").arg(gYY));
    selectValue(Month, gMM, QString());
    selectValue(Day, gDD, QString());
    // The weekday and repeat boxes go straight to their first rows, without extra-row handling.
    DoW->setCurrentIndex(0);
    FinCheck->setChecked(false);
    PopInterval->setCurrentIndex(0);
    ShiftCheck->setChecked(false);
    ShiftDay->clear();
    PreWDay->clear();
    PreWCheck->setChecked(false);
    ChkReminder->setChecked(false);
    pLpathInit.clear();
    pLpath.clear();
    HeadField->clear();
    TextAreaJP2Undo *area = bodyArea();
    area->clear();
    InitTFstyle();
    CreDate->setText(gNowDate());
    ModDate->clear();
    InitKeyMenu();
}

void CardWin::SelItemFromFind(qint32 page, qint32 start, qint32 length, bool inHeading)
{
    // Only pages of kind below 2 that have a list row are selected. The window is shown and raised
    // in every case.
    if (pCrd && page >= 0 && page < pCrd->pPage.size() && pCrd->pPage.at(page).num(CardPage::Kind) < 2) {
        const qint32 row = rowOfPage(page);
        if (row >= 0) {
            selectRow(row);
            if (inHeading)
                selectInHeading(start, length);
            else
                selectInBody(start, length);
        }
    }
    show();
    raise();
    activateWindow();
}

void CardWin::selectInHeading(qint32 start, qint32 length)
{
    const int size = int(HeadField->text().size());
    // Both ends are clamped to the heading. For a 5-character heading, start 3 and length 10 give
    // a selection from 3 to 5, length 2.
    const int from = qBound(0, start, size);
    HeadField->setSelection(from, qBound(0, start + length, size) - from);
    HeadField->setFocus();
}

void CardWin::selectInBody(qint32 start, qint32 length)
{
    TextAreaJP2Undo *area = bodyArea();
    // characterCount includes the final paragraph separator, hence the minus 1.
    const int size = area->document()->characterCount() - 1;
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(qBound(0, start, size));
    cursor.setPosition(qBound(0, start + length, size), QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
    area->setFocus();
}

// ------------------------------------------------------------------ kind, date, repeat

void CardWin::SetKindBtn(qint32 kind)
{
    // Kinds outside 0 to 2 are ignored, and pKind and the layout stay as they are.
    if (kind < 0 || kind > 2)
        return;
    PopKind->setCurrentIndex(kind);
    pKind = kind;
    SetWinParts(kind);
}

void CardWin::Day_Change()
{
    ChkLastDay();
    DoW->setEnabled(Day->currentIndex() >= kFirstCodeRow);
}

void CardWin::ChkLastDay()
{
    const int row = Day->currentIndex();
    // Only rows for days 1 to 31 are checked. With February's 28 days, row 30 (day 31) becomes row
    // 27.
    if (row < 0 || row > kLastPlainDayRow)
        return;
    const qint32 length = gDayCount(valueOf(Year), valueOf(Month));
    // A day count of 0 or less leaves the row as it is.
    if (length > 0 && row + 1 > length)
        Day->setCurrentIndex(length - 1);
}

void CardWin::PopInterval_Change()
{
    const qint32 repeat = valueOf(PopInterval);
    // Only repeat values 3 and 4 allow a shift. The box's tick and the field are left as they are.
    ShiftCheck->setEnabled(repeat == 3 || repeat == 4);
}

void CardWin::ShiftCheck_Action(bool ticked)
{
    ShiftDay->setEnabled(ticked);
    ShiftDay->setText(ticked ? QStringLiteral("1") : QString());
}

void CardWin::PreWCheck_Action(bool ticked)
{
    PreWDay->setEnabled(ticked);
    PreWDay->setText(ticked ? QStringLiteral("1") : QString());
}

void CardWin::SetBtnStat(bool enable)
{
    if (QAction *remove = ToolbarCard1->findChild<QAction *>(QStringLiteral("ToolItem2")))
        remove->setEnabled(enable && PageList->topLevelItemCount() > 1);
}

void CardWin::InitTFstyle()
{
    TextAreaJP2Undo *area = bodyArea();
    // A 12-pixel "System" font in black becomes the area's font, its default font and its typing
    // format. New text in a plain body therefore starts without styles.
    QFont font(QStringLiteral("System"));
    font.setPixelSize(12);
    area->setFont(font);
    area->document()->setDefaultFont(font);
    QTextCharFormat plain;
    plain.setFont(font);
    plain.setForeground(Qt::black);
    area->setCurrentCharFormat(plain);
}
