// The day memo of the three-pane view and its tag button.
#include "board/window/BoardWin.h"

#include "board/BoardDB.h"
#include "board/DayMap.h"
#include "controls/TextAreaJP2Undo.h"
#include "dialogs/TagDlg.h"
#include "platform/Ui.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsStyle.h"
#include "shared/StyledText.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

using namespace Globals;

namespace {

const QString kMemoRefused = QStringLiteral(
    "メモの日付には記録できないため、メモの内容を保存できませんでした。内容はメモに残してあります。");

// Code 1 is left, 2 is centre and 3 is right; any other code clears the alignment. AlignAbsolute
// keeps left and right from flipping in right-to-left text.
Qt::Alignment alignmentOf(qint32 code)
{
    switch (code) {
    case 1:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight | Qt::AlignAbsolute;
    default:
        return {};
    }
}

} // namespace

void BoardWin::i_ShowItemAll(qint32 year, qint32 month, qint32 day)
{
    // A year of 0 shows the current date without storing the memo and leaves pMemo at 0. Other
    // years before DayMap::kFirstYear are ignored.
    if (year != 0 && year < DayMap::kFirstYear)
        return;
    if (year != 0) {
        // Text still being composed belongs to the day that is left.
        TextArea5->Vek_DiscardTextEntry();
        // When the memo cannot be stored, the view stays on the old day, so its text is not lost.
        if (!memoStorable())
            return;
        const bool stored = pBrd->AddRDB1(pMemoYY, pMemoMM, pMemoDD, *TextArea5->document(), pMemoTag);
        setCurrentDate(year, month, day);
        if (stored) {
            refillListGuarded();
            c_DrawCal();
        }
    }
    // The tag check runs before pMemo takes the new date, but the dialog runs after, because
    // i_GenTagDlg2 reads the record for pMemo's date.
    const bool tagLost = showMemo();
    pMemoYY = year;
    pMemoMM = month;
    pMemoDD = day;
    TextArea5->UndoInit();
    // A tag beyond the tag list is set again once the new day is in place.
    if (tagLost) {
        gCautionDlg1(this, gDialog.value(45));
        const qint32 result = i_GenTagDlg2();
        const qint32 n = qint32(gTag.size());
        showTag(result >= 0 && result < n ? QString::number(result) : QString());
    }
}

bool BoardWin::memoStorable() const
{
    int row, slot;
    // A memo is storable when DayMap can place its date, or when it is empty with no tag, leaving
    // nothing to store.
    if (DayMap::locate(pMemoYY, pMemoMM, pMemoDD, &row, &slot)
        || (TextArea5->document()->isEmpty() && pMemoTag.isEmpty()))
        return true;
    Ui::get().messageBox(kMemoRefused);
    return false;
}

void BoardWin::i_ShowItem()
{
    showMemo();
    TextArea5->UndoInit();
}

bool BoardWin::showMemo()
{
    // The heading and record shown come from pYYt/pMMt/pDDt, not pMemo.
    StaticText1->setText(QStringLiteral("%1年 %2月 %3日（%4）")
                             .arg(pYYt)
                             .arg(pMMt)
                             .arg(pDDt)
                             .arg(gCalcDowString(pYYt, pMMt, pDDt)));
    TextArea5->setFont(recordFont());
    TextArea5->document()->setDefaultFont(recordFont());
    const qint32 first = firstRecord(pYYt, pMMt, pDDt);
    if (first <= 0 || first >= pBrd->pRItem.size()) {
        TextArea5->clear();
        showTag(QString());
        return false;
    }
    const DayRecord &record = pBrd->pRItem.at(first);
    gStyleSetAlt(record.text, pBrd->pPrefS.value(1)).toDocument(*TextArea5->document());
    int row, slot;
    DayMap::locate(pYYt, pMMt, pDDt, &row, &slot);
    i_SetPAlign(row, slot);
    // The record keeps its own tag; one the tag list cannot show is chosen
    // again by the caller.
    const bool known = record.tag.isEmpty() || record.tag.toInt() < qint32(gTag.size()) || !gTagFlg;
    showTag(known ? record.tag : QString());
    return !known;
}

void BoardWin::i_SetPAlign(qint32 yearIndex, qint32 slot)
{
    const qint32 first = pBrd->pCflg.link(yearIndex, slot);
    if (first <= 0 || first >= pBrd->pRItem.size())
        return;
    const QString codes = pBrd->pRItem.at(first).alignments.value_or(QString());
    if (codes.isEmpty())
        return;
    // Codes beyond the memo's last paragraph have no paragraph to go to.
    const QStringList fields = codes.split(QLatin1Char(','));
    QTextBlock block = TextArea5->document()->begin();
    for (qsizetype i = 0; i < fields.size() && block.isValid(); ++i, block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        if (const Qt::Alignment alignment = alignmentOf(fields.at(i).toInt()))
            format.setAlignment(alignment);
        else
            format.clearProperty(QTextFormat::BlockAlignment);
        cursor.setBlockFormat(format);
    }
}

void BoardWin::showTag(const QString &tag)
{
    pMemoTag = tag;
    // The tag is an index into gTag; an empty or out-of-range tag clears the button, but pMemoTag
    // still keeps it.
    const qint32 k = tag.isEmpty() ? -1 : tag.toInt();
    if (k < 0 || k >= gTag.size()) {
        BevelTag->setText(QString());
        BevelTag->setIcon(QIcon());
        return;
    }
    const Globals::Tag &entry = gTag.at(k);
    BevelTag->setText(entry.text);
    // An entry with text shows its text; one without text shows its picture, shrunk to fit the
    // button.
    BevelTag->setIcon(entry.text.isEmpty() ? QIcon(QPixmap::fromImage(entry.pict)) : QIcon());
    if (!entry.text.isEmpty() || entry.pict.isNull())
        return;
    BevelTag->setIconSize(entry.pict.size().boundedTo(BevelTag->size()));
}

qint32 BoardWin::i_GenTagDlg2()
{
    // The memo's tag is the stored one until a choice replaces it.
    const qint32 first = firstRecord(pMemoYY, pMemoMM, pMemoDD);
    // pMemoTag is reset to the stored tag before the dialog, so the dialog starts from the
    // record's own tag.
    pMemoTag = first > 0 && first < pBrd->pRItem.size() ? pBrd->pRItem.at(first).tag : QString();
    TagDlg dialog(this);
    dialog.fill(gTag);
    dialog.exec();
    return dialog.choice();
}

void BoardWin::i_GenTagDlg()
{
    const QString pending = pMemoTag;
    const qint32 result = i_GenTagDlg2();
    if (result == TagDlg::kCancelled) {
        // Cancelling keeps the choice the button shows.
        pMemoTag = pending;
        return;
    }
    // A result outside gTag clears the memo's tag.
    showTag(result >= 0 && result < gTag.size() ? QString::number(result) : QString());
}
