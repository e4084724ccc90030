/*
 * Maps between a card page's keyed values and the editor's values. shown fills the editor from a
 * page, and changed compares the editor against the page key by key. write stores a commit,
 * correcting day counts below 1, while fillNew stores a fresh page as the editor stands. Both
 * writes share writeCommon and writeBodyAndNotes.
 */
#include "CardCommit.h"

#include "shared/GlobalsStyle.h"
#include "util/DecimalText.h"

namespace {

// Kind value of link cards. shown treats every kind from this one up as a link, while changed and
// the writes look for this value exactly.
constexpr qint32 kLink = 2;
// Written at NoteLeft and the five keys after it on every write, in this order.
const qint32 kNoteDefaults[] = {10, 30, 220, 100, 0xFFCC00, 0xFFFF99};

qint32 flag(bool ticked)
{
    return ticked ? 1 : 0;
}

// Stored flags show as ticked above 0.
bool ticked(const CardPage &page, qint32 key)
{
    return page.num(key) > 0;
}

} // namespace

qint32 CardCommit::numberValue(const QString &text)
{
    // Parses the UTF-8 bytes of the text, so only its leading digits count.
    return DecimalText::leadingNumber(text.toUtf8());
}

qint32 CardCommit::dayCount(bool checked, const QString &text)
{
    return checked ? numberValue(text) : 0;
}

CardEditorValues CardCommit::shown(const CardPage &page)
{
    CardEditorValues v;
    v.kind = page.num(CardPage::Kind);
    v.category = page.num(CardPage::Category);
    v.year = page.num(CardPage::Year);
    v.month = page.num(CardPage::Month);
    v.day = page.num(CardPage::Day);
    v.weekday = page.num(CardPage::Weekday);
    v.done = ticked(page, CardPage::Done);
    v.repeat = page.num(CardPage::Repeat);
    v.pause = ticked(page, CardPage::Pause);
    const qint32 shift = page.num(CardPage::Shift);
    v.shiftChecked = shift > 0;
    // A stored count of 0 or less shows an unticked box with empty text.
    v.shiftText = shift > 0 ? QString::number(shift) : QString();
    const qint32 notice = page.num(CardPage::Notice);
    v.noticeChecked = notice > 0;
    v.noticeText = notice > 0 ? QString::number(notice) : QString();
    v.reminder = ticked(page, CardPage::Reminder);
    v.launch = v.launchInit = page.text(CardPage::OpenWith);
    v.link = v.linkInit = page.text(CardPage::Link);
    v.heading = page.text(CardPage::Heading);
    v.created = page.text(CardPage::Created);
    v.modified = page.text(CardPage::Modified);
    // Keywords sit at the keys just past KeywordCount. For example, a count of 2 reads
    // KeywordCount + 1 and KeywordCount + 2.
    for (qint32 j = 1; j <= page.num(CardPage::KeywordCount); ++j)
        v.keywords << page.text(CardPage::KeywordCount + j);
    // Link cards show the link in the body field, while other cards show the stored body as plain
    // text. The Shown copies keep these first values for changed to compare against.
    v.bodyText = v.bodyTextShown =
        v.kind >= kLink ? v.linkInit : Globals::gStyleText(page.bytes(CardPage::Body));
    v.bodyStyle = v.bodyStyleShown = page.bytes(CardPage::Body);
    return v;
}

bool CardCommit::keywordsDiffer(const CardEditorValues &editor, const CardPage &page)
{
    if (editor.keywords.size() != page.num(CardPage::KeywordCount))
        return true;
    for (qint32 j = 1; j <= editor.keywords.size(); ++j) {
        if (editor.keywords.at(j - 1) != page.text(CardPage::KeywordCount + j))
            return true;
    }
    return false;
}

bool CardCommit::changed(const CardEditorValues &e, const CardPage &page, bool styledBodies)
{
    // Shift goes through dayCount, so an unticked box compares as 0.
    const std::pair<qint32, qint32> numbers[] = {
        {CardPage::Kind, e.kind},   {CardPage::Category, e.category}, {CardPage::Year, e.year},
        {CardPage::Month, e.month}, {CardPage::Day, e.day},           {CardPage::Weekday, e.weekday},
        {CardPage::Repeat, e.repeat}, {CardPage::Shift, dayCount(e.shiftChecked, e.shiftText)},
    };
    for (const auto &[key, value] : numbers) {
        if (page.num(key) != value)
            return true;
    }
    // Flags compare as ticked or not, so any stored value above 0 matches a ticked box.
    if (ticked(page, CardPage::Done) != e.done || ticked(page, CardPage::Pause) != e.pause
        || ticked(page, CardPage::Reminder) != e.reminder)
        return true;
    // The notice count is compared as text: "05" is not the stored 5.
    const qint32 notice = page.num(CardPage::Notice);
    if (notice > 0 && e.noticeText != QString::number(notice))
        return true;
    // With no notice stored, only the box is compared, and its text is ignored.
    if ((notice > 0) != e.noticeChecked)
        return true;
    if (page.num(CardPage::Kind) == kLink) {
        // Link and program compare case-insensitively, so a change of letter case alone is no
        // change.
        if (e.link.compare(e.linkInit, Qt::CaseInsensitive) != 0
            || e.launch.compare(e.launchInit, Qt::CaseInsensitive) != 0)
            return true;
    } else {
        const QByteArray stored = page.bytes(CardPage::Body);
        // The body counts as changed only when it differs from both the stored plain text and the
        // text first shown.
        if (e.bodyText != Globals::gStyleText(stored) && e.bodyText != e.bodyTextShown)
            return true;
        // The style alone counts only with styledBodies, and again only when it differs from both
        // the stored bytes and the style first shown.
        if (styledBodies && e.bodyStyle != stored && e.bodyStyle != e.bodyStyleShown)
            return true;
    }
    return e.heading != page.text(CardPage::Heading) || keywordsDiffer(e, page);
}

void CardCommit::writeCommon(const CardEditorValues &e, CardPage &page)
{
    page.insert(CardPage::Kind, e.kind);
    page.insert(CardPage::Category, e.category);
    page.insert(CardPage::Created, e.created);
}

void CardCommit::writeBodyAndNotes(const CardEditorValues &e, CardPage &page)
{
    // Stores the editor's styledBody and styleData, not bodyText.
    page.insert(CardPage::Body, e.styledBody);
    page.insert(CardPage::BodyStyle, e.styleData);
    page.insert(CardPage::Heading, e.heading);
    for (int i = 0; i < 6; ++i)
        page.insert(CardPage::NoteLeft + i, kNoteDefaults[i]);
}

CardCommit::Corrections CardCommit::write(const CardEditorValues &e, CardPage &page, const QString &now)
{
    Corrections corrections;
    qint32 shift = dayCount(e.shiftChecked, e.shiftText);
    // For example, a ticked box with text that begins with no digits parses to 0. It stores 0 and
    // flags the correction, whereas an unticked box stores 0 with no correction.
    if (e.shiftChecked && shift < 1) {
        corrections.shiftUnset = true;
        shift = 0;
    }
    qint32 notice = dayCount(e.noticeChecked, e.noticeText);
    if (e.noticeChecked && notice < 1) {
        corrections.noticeUnset = true;
        notice = 0;
    }
    writeCommon(e, page);
    page.insert(CardPage::Modified, now);
    // Both reserved keys are reset to 0, and Forward is left as the page had it.
    const std::pair<qint32, qint32> numbers[] = {
        {CardPage::Year, e.year},       {CardPage::Month, e.month},     {CardPage::Day, e.day},
        {CardPage::Weekday, e.weekday}, {CardPage::Reserved15, 0},      {CardPage::Reserved16, 0},
        {CardPage::Done, flag(e.done)}, {CardPage::Repeat, e.repeat},   {CardPage::Shift, shift},
        {CardPage::Notice, notice},     {CardPage::Pause, flag(e.pause)}, {CardPage::Reminder, flag(e.reminder)},
    };
    for (const auto &[key, value] : numbers)
        page.insert(key, value);
    page.insert(CardPage::OpenWith, e.launch);
    page.insert(CardPage::Link, e.link);
    writeBodyAndNotes(e, page);
    // Old keyword keys are removed by the stored count before the new ones are written, so a
    // shorter list leaves no stale keys. The count is written last.
    for (qint32 j = 1; j <= page.num(CardPage::KeywordCount); ++j)
        page.remove(CardPage::KeywordCount + j);
    for (qint32 j = 1; j <= e.keywords.size(); ++j)
        page.insert(CardPage::KeywordCount + j, e.keywords.at(j - 1));
    page.insert(CardPage::KeywordCount, qint32(e.keywords.size()));
    return corrections;
}

void CardCommit::fillNew(const CardEditorValues &e, CardPage &page)
{
    writeCommon(e, page);
    // Keeps the editor's modification text rather than a new time.
    page.insert(CardPage::Modified, e.modified);
    const std::pair<qint32, qint32> numbers[] = {
        {CardPage::Year, e.year},       {CardPage::Month, e.month},     {CardPage::Day, e.day},
        {CardPage::Weekday, e.weekday}, {CardPage::Reserved15, 0},      {CardPage::Reserved16, 0},
        {CardPage::Done, flag(e.done)}, {CardPage::Repeat, e.repeat},   {CardPage::Shift, numberValue(e.shiftText)},
        {CardPage::Notice, numberValue(e.noticeText)}, {CardPage::Forward, 0}, {CardPage::Pause, flag(e.pause)},
        {CardPage::Reminder, flag(e.reminder)},
    };
    for (const auto &[key, value] : numbers)
        page.insert(key, value);
    page.insert(CardPage::OpenWith, e.launch);
    page.insert(CardPage::Link, e.link);
    writeBodyAndNotes(e, page);
    // A new page starts with no keywords, whatever the editor lists.
    page.insert(CardPage::KeywordCount, 0);
}
