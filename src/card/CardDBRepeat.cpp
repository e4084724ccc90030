// Repeating cards: the copies generated at start-up for every occurrence
// that came due, and the roll-forward of done repeating event cards at save.
#include "CardDB.h"

#include "card/RepeatRule.h"
#include "platform/FileMeta.h"
#include "platform/KeptModified.h"
#include "shared/Globals.h"
#include "shared/DocNotices.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsCaution.h"

#include <algorithm>
#include <optional>

namespace {

// The date moved back by a monthly repeat's shift; false when the shift ran
// before the first day of the card years and stopped there.
bool shiftBack(qint32 &y, qint32 &m, qint32 &d, qint32 kind, qint32 shift)
{
    return !RepeatRule::shifts(kind) || shift < 1 || Globals::gMinusShiftDay(y, m, d, shift);
}

// What the user hears of a repeat, on the main thread only.
void tellCalendarEnd()
{
    Globals::gCautionDlg1(nullptr, Globals::gDialog.value(32));
}

void tellShiftStopped()
{
    Globals::gCautionDlg1(nullptr, Globals::gDialog.value(33));
}

// Whether the occurrence on (y, m, d) of the page has come: a weekday-in-
// month day falls where its code falls in the page's own month, and a
// monthly repeat is due its shift of days early. shiftKept is false when
// that shift stopped at the first day.
bool isDue(const CardPage &page, qint32 kind, qint32 y, qint32 m, qint32 d, bool &shiftKept)
{
    if (kind == RepeatRule::kCodedKind)
        d = Globals::gDayWeekDow(page.num(CardPage::Year), page.num(CardPage::Month), page.num(CardPage::Day),
                                 page.num(CardPage::Weekday));
    else
        shiftKept = shiftBack(y, m, d, kind, page.num(CardPage::Shift));
    return Globals::gDayBorA(y, m, d) <= 0;
}

// What the repeat of a page comes to today: its next occurrence when that
// has come, and what the user is to hear of it. Reckoning it tells nothing,
// so that it may run on any thread; tell() says it on the main thread.
struct Due {
    std::optional<RepeatRule::Step> step;
    bool calendarEnd = false; // the next occurrence lies past the calendar's last month
    bool shiftKept = true;    // false: the shift stopped at the first day

    bool worthOpening() const { return step || calendarEnd || !shiftKept; }
    void tell() const
    {
        if (calendarEnd)
            tellCalendarEnd();
        if (!shiftKept)
            tellShiftStopped();
    }
};

Due dueOf(const CardPage &page)
{
    Due due;
    const qint32 y = page.num(CardPage::Year), m = page.num(CardPage::Month), d = page.num(CardPage::Day);
    const qint32 kind = RepeatRule::workingKind(d, page.num(CardPage::Repeat));
    const RepeatRule::Step next = RepeatRule::next(kind, y, m, d, page.num(CardPage::Weekday));
    due.calendarEnd = next.refusal == RepeatRule::Refusal::Month;
    if (next.refusal == RepeatRule::Refusal::None && isDue(page, kind, next.year, next.month, next.day, due.shiftKept))
        due.step = next;
    return due;
}

// Generating copies is no edit by the user: the read leaves the file's date
// as it was, and so does the save of the copies (save mode "repeat").
qint32 loadKeepingDate(CardDB &card, const QString &file)
{
    const KeptModified kept(file);
    return card.LoadContent(file, true);
}

bool repeats(const CardPage &page)
{
    return page.num(CardPage::Repeat) >= 1 && CardDB::wCheckVal23(page) == 0;
}

} // namespace

void CardDB::GenRepeatCard(const QString &file, const std::function<bool()> &cancelled)
{
    // A document that cannot be read whole is neither extended nor written,
    // and the user hears which and why.
    if (loadKeepingDate(*this, file) != 0) {
        if (!m_told)
            caution(DocNotices::failed(QStringLiteral("書類「%1」を読み込めなかったため、期日の来た繰り返しカードを"
                                                      "追加できませんでした。書類には手を加えていません。"),
                                       file, m_error));
        return;
    }
    pDateM = FileMeta::modified(file);
    m_cancelled = cancelled;
    m_copiesLeft = kMostCopies;
    m_copiesHeldBack = false;
    const qint32 loaded = qint32(pPage.size());
    qint32 total = loaded;
    for (qint32 i = 0; i < loaded; ++i) {
        if (repeats(pPage[i]))
            total += GenRepeatCardChk(i);
    }
    m_cancelled = {};
    m_copiesLeft.reset();
    if (total == loaded)
        return;
    pPref[2] = total;
    // The newest copy of every chain still repeats: a start that stopped
    // early, at the bound or at a cancel, leaves the rest to the next.
    if (!SaveContent(QStringLiteral("repeat"), file))
        tellSaveFailure(QStringLiteral("書類「%1」に、期日の来た繰り返しカードを追加できませんでした。"));
    else if (m_copiesHeldBack)
        caution(QStringLiteral("書類「%1」には期日の来た繰り返しカードが多すぎるため、今回は%2枚だけ追加しました。"
                               "残りは次回の起動時に追加します。繰り返しの要らないカードは「一時停止」にしてください。")
                    .arg(pDocName)
                    .arg(kMostCopies));
}

qint32 CardDB::GenRepeatCardChk(qint32 index)
{
    qint32 current = index;
    qint32 count = 0;
    while (!cancelled() && GenRepeatCardChk2(current)) {
        current = qint32(pPage.size()) - 1;
        ++count;
    }
    return count;
}

bool CardDB::hasRepeatWork() const
{
    return std::any_of(pPage.cbegin(), pPage.cend(),
                       [](const CardPage &page) { return repeats(page) && dueOf(page).worthOpening(); });
}

bool CardDB::GenRepeatCardChk2(qint32 index)
{
    const Due due = dueOf(pPage[index]);
    due.tell();
    const std::optional<RepeatRule::Step> &next = due.step;
    if (!next)
        return false;
    if (m_copiesLeft == 0) {
        m_copiesHeldBack = true;
        return false;
    }
    if (m_copiesLeft)
        --*m_copiesLeft;
    GenRepeatCardChk3(index, next->year, next->month, next->day);
    return true;
}

void CardDB::GenRepeatCardChk3(qint32 source, qint32 year, qint32 month, qint32 day)
{
    // The copy takes every stored key of its page but the date, the shift
    // and the keys that are not stored (5, 21, 22) or that make it paused.
    CardPage copy = pPage[source];
    for (const qint32 key : {CardPage::Reserved5, CardPage::Reserved21, CardPage::Forward, CardPage::Pause})
        copy.remove(key);
    copy.insert(CardPage::Year, year);
    copy.insert(CardPage::Month, month);
    copy.insert(CardPage::Day, day);
    copy.insert(CardPage::Shift, 0);
    pPage.append(copy);

    CardPage &page = pPage[source];
    qint32 y = page.num(CardPage::Year), m = page.num(CardPage::Month), d = page.num(CardPage::Day);
    const qint32 kind = RepeatRule::workingKind(d, page.num(CardPage::Repeat));
    if (RepeatRule::shifts(kind) && page.num(CardPage::Shift) >= 1) {
        if (!shiftBack(y, m, d, kind, page.num(CardPage::Shift)))
            tellShiftStopped();
        page.insert(CardPage::Year, y);
        page.insert(CardPage::Month, m);
        page.insert(CardPage::Day, d);
    }
    page.insert(CardPage::Repeat, 0);
    page.insert(CardPage::Shift, 0);
}

void CardDB::ChkRepeat()
{
    for (const qint32 index : pageOrder()) {
        CardPage &page = pPage[index];
        if (page.num(CardPage::Kind) != 0)
            continue;
        const qint32 forward = page.num(CardPage::Forward);
        const bool candidate = page.num(CardPage::Repeat) >= 1 && wCheckVal23(page) == 0
                               && page.num(CardPage::Done) == 1 && (forward == 0 || forward == 2);
        if (!candidate) {
            if (forward == 2)
                page.insert(CardPage::Forward, 1);
            continue;
        }
        const qint32 y = page.num(CardPage::Year), m = page.num(CardPage::Month), d = page.num(CardPage::Day);
        const qint32 weekday = page.num(CardPage::Weekday);
        const qint32 kind = RepeatRule::workingKind(d, page.num(CardPage::Repeat));
        bool shiftKept = true;
        const bool come = isDue(page, kind, y, m, d, shiftKept);
        if (!shiftKept)
            tellShiftStopped();
        if (!come)
            continue;
        const RepeatRule::Step next = RepeatRule::next(kind, y, m, d, weekday);
        if (next.refusal == RepeatRule::Refusal::Month)
            tellCalendarEnd();
        if (next.refusal == RepeatRule::Refusal::Year)
            Globals::gCautionDlg1(nullptr, Globals::gDialog.value(54));
        page.insert(CardPage::Year, next.year);
        page.insert(CardPage::Month, next.month);
        page.insert(CardPage::Day, next.day);
        page.insert(CardPage::Done, 0);
        page.insert(CardPage::Shift, 0);
        page.insert(CardPage::Forward, 1);
    }
}
