// Card documents of the older single-file formats ("Crd2", "Card"): the
// data holds the settings and the pages in Shift-JIS; the resource fork the
// bodies' style runs and the window's frame. They are read, never written.
#include "CardDB.h"

#include "board/MemberStream.h"
#include "board/ResourceFork.h"
#include "board/StyleScrap.h"
#include "card/CardHost.h"
#include "platform/FileMeta.h"
#include "shared/Globals.h"
#include "util/AliasPath.h"
#include "util/Enigma.h"
#include "util/TextEnco.h"

#include <QFileInfo>

namespace {

// Page i's style runs are the "styl" resource numbered this base plus i, so bodies and resources
// pair up by their place in the file.
constexpr qint16 kStyleIdBase = 1128;
// The fewest bytes a page record takes: thirteen Longs, five short strings
// and three block lengths.
constexpr qint64 kMinOldRecord = 13 * 4 + 5 + 3 * 4;
// Note values for a page record that stores fewer than six, taken by position from NoteLeft
// onwards.
const qint32 kNoteDefaults[] = {10, 30, 220, 100, 0xFFCC00, 0xFFFF99};

// Old documents hold their texts in Shift-JIS; each is converted to UTF-8 bytes and then decoded
// into a QString.
QString fromShiftJis(const QByteArray &bytes)
{
    return QString::fromUtf8(TextEnco::gEncText(bytes, QStringLiteral("Shift-JIS"), QStringLiteral("UTF-8")));
}

} // namespace

// Reads one page record at the stream's position, taking Longs, blocks and short strings from
// in.binary() and the date numbers and keywords from in itself, in the record's fixed order; false
// means a length did not fit the bytes left.
bool CardDB::readOldPage(MemberStream &in, bool scrambled, CardPage &page) const
{
    BinaryStream &bin = in.binary();
    const AliasPath::Asking asking = pCwin ? AliasPath::Asking::Ask : AliasPath::Asking::Silent;
    bin.readInt32(); // not used
    page.insert(CardPage::Kind, bin.readInt32());
    page.insert(CardPage::Category, bin.readInt32());
    for (const qint32 key : {CardPage::Year, CardPage::Month, CardPage::Day})
        page.insert(key, in.readNumber());
    for (qint32 key = CardPage::Weekday; key <= CardPage::Notice; ++key)
        page.insert(key, bin.readInt32());
    // Reserved21 is not stored in this format, so every page gets 0.
    page.insert(CardPage::Reserved21, 0);
    page.insert(CardPage::Reminder, bin.readInt32());
    for (const qint32 key : {CardPage::OpenWith, CardPage::Link}) {
        const QByteArray stored = bin.readBlock();
        page.insert(key, stored.isEmpty() ? QString() : AliasPath::gAbsPath_dc(stored, true, asking));
    }
    // The body stays in Shift-JIS until its styles are known.
    QByteArray body = bin.readBlock();
    if (scrambled)
        body = Enigma::nDecode(body, Enigma::kFileKey);
    page.insert(CardPage::Body, body);
    page.insert(CardPage::BodyStyle, QByteArray());
    // The heading is the body's first line: a body "Meeting\rRoom 4" gives "Meeting", and a body
    // without a carriage return is its own heading.
    const qsizetype lineEnd = body.indexOf('\r');
    page.insert(CardPage::Heading, fromShiftJis(lineEnd < 0 ? body : body.left(lineEnd)));
    page.insert(CardPage::Created, fromShiftJis(bin.readPString()));
    page.insert(CardPage::Modified, fromShiftJis(bin.readPString()));
    const qint32 keywords = bin.readInt32();
    // Each keyword takes at least one byte, so a larger count is damage; a negative count becomes
    // 0 and reads none.
    if (!in.ok() || keywords > bin.bytesLeft())
        return false;
    page.insert(CardPage::KeywordCount, qMax(0, keywords));
    for (qint32 j = 1; j <= keywords; ++j)
        page.insert(CardPage::KeywordCount + j, fromShiftJis(in.readString()));
    const qint32 notes = bin.readInt32();
    // Each note value is a Long of four bytes, which bounds the count.
    if (!in.ok() || notes > bin.bytesLeft() / 4)
        return false;
    // Every page keeps all six note values, which the current format needs.
    for (qint32 i = 0; i < qMax(notes, 6); ++i) {
        // With 4 stored values the last two come from kNoteDefaults; with 8, all eight are read so
        // the stream moves past them, but only the first six are kept.
        const qint32 value = i < notes ? bin.readInt32() : kNoteDefaults[i];
        if (i < 6)
            page.insert(CardPage::NoteLeft + i, value);
    }
    // A card already done when read counts as forwarded, so SaveForward, which wants Forward 0,
    // does not collect it again.
    page.insert(CardPage::Forward, page.num(CardPage::Done));
    return in.ok();
}

// Returns an Old* code; only OldRead changes this document. Without resources the bodies are only
// converted to UTF-8, and dates and pDoc are left as they were.
qint32 CardDB::LoadOldCard(const QString &path, bool withResources)
{
    const QFileInfo info(path);
    if (!info.exists())
        return OldNoFile;
    BinaryStream file = BinaryStream::fromFile(path);
    if (!file.ok())
        return OldUnreadable;
    MemberStream in(file.data());
    // The header's fields are split at ':': field 0 names the kind, field 2 is "pass" for a
    // password and field 3 is "enigma" for scrambled texts.
    const QList<QByteArray> header = in.readString().split(':');
    if (!in.ok())
        return OldDamaged;
    if (header.value(0) != "card") {
        caution(Globals::gDialog.value(16) + QStringLiteral("(4o)"));
        m_told = true;
        return OldNotCard;
    }
    // Read into a copy, so that a damaged file leaves this document as it was.
    CardDB old = *this;
    old.pPass = fromShiftJis(in.readString());
    BinaryStream &bin = in.binary();
    const qint32 settings = bin.readInt32();
    if (!in.ok() || settings < 0 || settings > bin.bytesLeft() / 4)
        return OldDamaged;
    for (qint32 i = 0; i < settings; ++i) {
        const qint32 value = bin.readInt32();
        // Settings past the table's length are still read, so the stream stays at the page
        // records.
        if (i < old.pPref.size())
            old.pPref[i] = value;
    }
    if (old.pInitPage < 0)
        old.pInitPage = old.pPref[1];
    const qint32 count = qMax(0, old.pPref[2]);
    // Every record takes at least kMinOldRecord (69) bytes, so a page count the file cannot hold
    // is rejected before any page is made.
    if (count * kMinOldRecord > bin.bytesLeft())
        return OldDamaged;
    const bool scrambled = header.value(3) == "enigma";
    old.pPage = QList<CardPage>(count);
    for (CardPage &page : old.pPage)
        if (!old.readOldPage(in, scrambled, page))
            return OldDamaged;
    old.pPref[2] = count;
    // Keeps the first page shown within the pages: with no pages it is 0.
    old.pInitPage = qBound<qint32>(0, old.pInitPage, qMax(0, count - 1));
    if (withResources) {
        // The style runs must be loaded first, since LoadOldCardStyl reads each page's BodyStyle.
        old.LoadOldCardRscs(path);
        for (CardPage &page : old.pPage)
            page.insert(CardPage::Body, old.LoadOldCardStyl(page.bytes(CardPage::Body), page.bytes(CardPage::BodyStyle)));
        old.pDateC = FileMeta::created(path);
        old.pDateM = FileMeta::modified(path);
        old.pDoc = path;
    } else {
        for (CardPage &page : old.pPage)
            page.insert(CardPage::Body, fromShiftJis(page.bytes(CardPage::Body)).toUtf8());
    }
    old.pPref[9] = header.value(2) == "pass" ? 1 : 0;
    old.pPref[10] = scrambled ? 1 : 0;
    old.pOld = true;
    *this = old;
    return OldRead;
}

void CardDB::LoadOldCardRscs(const QString &file)
{
    const std::optional<ResourceFork> fork = ResourceFork::forFile(file);
    const bool styled = fork && fork->hasType("styl");
    // pPref[4] records whether the fork held style runs at all; the first four WPos numbers become
    // pPref2[1] to pPref2[4].
    pPref[4] = styled ? 1 : 0;
    for (qint32 i = 0; i < pPage.size(); ++i)
        pPage[i].insert(CardPage::BodyStyle, styled ? fork->resource("styl", qint16(kStyleIdBase + i)).value_or(QByteArray())
                                                    : QByteArray());
    const QList<qint32> frame = fork ? fork->numbers("WPos", 128) : QList<qint32>();
    for (int i = 0; i < 4 && i < frame.size(); ++i)
        pPref2[1 + i] = frame[i];
}

QByteArray CardDB::LoadOldCardStyl(const QByteArray &text, const QByteArray &styleData) const
{
    // Without style data the body takes the neutral style of an empty body.
    return StyleScrap::styleString(text, styleData);
}
