// The page members of a card document: "items" (every stored key but the
// pause flag and the note values), "items2" (the pause flag) and "fcard"
// (the note rectangle and colours), one record per page in page order.
#include "CardDB.h"

#include "board/MemberStream.h"
#include "card/CardHost.h"
#include "card/KeptCardPages.h"
#include "platform/BinaryStream.h"
#include "platform/SharedBytes.h"
#include "util/AliasPath.h"
#include "util/DecimalText.h"
#include "util/Enigma.h"

#include <QtEndian>

#include <charconv>
#include <string_view>
#include <unordered_map>

namespace {

// The fewest bytes an "items" record takes: ten Longs, five short strings,
// five block lengths and the keyword count.
constexpr qint64 kMinItemRecord = 10 * 4 + 5 + 5 * 4 + 4;
constexpr qint64 kFcardRecord = 6 * 4;
// The bytes of the items member put together at a time when it is written
// straight into its document. A card document is small beside a diary, and
// its pages hold their bodies where the member was read: a piece this small
// is put together in memory the heap reuses, where a larger one would be
// memory of its own, touched afresh at the first save after a load.
constexpr qsizetype kItemsPieceBytes = 16 * 1024;
const qint32 kNoteDefaults[] = {10, 30, 220, 100, 0xFFCC00, 0xFFFF99};

// Reads the "items" records where they lie in the member, without a copy:
// every length is checked against the bytes left, and once a read does not
// fit, it and every later read give nothing and ok() is false.
class ItemCursor
{
public:
    explicit ItemCursor(QByteArrayView bytes)
        : m_at(bytes.data())
        , m_end(bytes.data() + bytes.size())
    {
    }

    bool ok() const { return m_ok; }
    qint64 bytesLeft() const { return m_end - m_at; }

    qint32 int32()
    {
        const char *p = take(4);
        return p ? qFromBigEndian<qint32>(p) : 0;
    }
    QByteArrayView pstring()
    {
        const char *p = take(1);
        return p ? bytes(quint8(*p)) : QByteArrayView();
    }
    QByteArrayView block() { return bytes(int32()); }

private:
    const char *take(qint64 count)
    {
        if (!m_ok || count < 0 || count > m_end - m_at) {
            m_ok = false;
            return nullptr;
        }
        const char *p = m_at;
        m_at += count;
        return p;
    }
    QByteArrayView bytes(qint64 count)
    {
        const char *p = take(count);
        return p ? QByteArrayView(p, count) : QByteArrayView();
    }

    const char *m_at;
    const char *m_end;
    bool m_ok = true;
};

// plain scrambled with the document key, made in scratch: one array serves
// every short string of a save.
const QByteArray &scrambledShort(QByteArrayView plain, QByteArray &scratch)
{
    scratch.resize(plain.size());
    Enigma::nEncode(plain, Enigma::kDocumentKey, scratch.data());
    return scratch;
}

const QByteArray &scrambledNumber(qint32 value, QByteArray &scratch)
{
    char digits[12];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    Q_UNUSED(error); // twelve characters hold every qint32
    return scrambledShort(QByteArrayView(digits, end - digits), scratch);
}

qint32 unscrambledNumber(QByteArrayView stored)
{
    char plain[255];
    Enigma::nDecode(stored, Enigma::kDocumentKey, plain);
    return DecimalText::leadingNumber(QByteArrayView(plain, stored.size()));
}

// The stored form of a link: its alias record, or the path as it stands
// when the item cannot be found now, so that a lost link is kept.
QByteArray linkBytes(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QByteArray alias = AliasPath::gAlsPath_dc(path);
    return alias.isEmpty() ? path.toUtf8() : alias;
}

QByteArray text(const QByteArray &bytes, bool scrambled)
{
    return scrambled ? Enigma::nEncode(bytes, Enigma::kFileKey) : bytes;
}

// The keywords a page holds: those up to its count that it has.
qint32 keywordCount(const CardPage &page)
{
    qint32 count = 0;
    while (count < page.num(CardPage::KeywordCount) && page.contains(CardPage::FirstKeyword + count))
        ++count;
    return count;
}

void writeItem(BinaryStream &out, const CardPage &page, const std::pair<QByteArray, QByteArray> &links, bool scrambled,
               QByteArray &scratch)
{
    out.writeInt32(page.num(CardPage::Kind));
    out.writeInt32(page.num(CardPage::Category));
    out.writePString(MemberStream::fitted(page.text(CardPage::Created).toUtf8()));
    out.writePString(MemberStream::fitted(page.text(CardPage::Modified).toUtf8()));
    for (const qint32 key : {CardPage::Year, CardPage::Month, CardPage::Day})
        out.writePString(scrambledNumber(page.num(key), scratch));
    for (const qint32 key : {CardPage::Weekday, CardPage::Reserved15, CardPage::Reserved16, CardPage::Done,
                             CardPage::Repeat, CardPage::Shift, CardPage::Notice, CardPage::Reminder})
        out.writeInt32(page.num(key));
    out.writeBlock(links.first);
    out.writeBlock(links.second);
    out.writeBlock(text(page.bytes(CardPage::Body), scrambled));
    out.writeBlock(page.bytes(CardPage::BodyStyle));
    out.writeBlock(text(page.text(CardPage::Heading).toUtf8(), scrambled));
    // Only the keywords the page holds are counted.
    const qint32 keywords = keywordCount(page);
    out.writeInt32(keywords);
    for (qint32 j = 0; j < keywords; ++j)
        out.writePString(
            scrambledShort(MemberStream::fitted(QByteArrayView(page.text(CardPage::FirstKeyword + j).toUtf8())), scratch));
}

// The text of a stored block: unscrambled in scratch when it must be, so
// that the only new array is the string itself.
QString plainText(QByteArrayView stored, bool scrambled, QByteArray &scratch)
{
    if (!scrambled)
        return QString::fromUtf8(stored);
    scratch.resize(stored.size());
    Enigma::nDecode(stored, Enigma::kFileKey, scratch.data());
    return QString::fromUtf8(scratch);
}

// The keywords of a document come from a small vocabulary: each stored
// keyword is decoded once, and every page that holds it shares the string.
class KeywordTable
{
public:
    QString text(QByteArrayView stored)
    {
        const std::string_view key(stored.data(), size_t(stored.size()));
        const auto known = m_texts.find(key);
        if (known != m_texts.end())
            return known->second;
        char plain[255]; // a keyword is a short string
        Enigma::nDecode(stored, Enigma::kDocumentKey, plain);
        return m_texts.emplace(key, QString::fromUtf8(plain, stored.size())).first->second;
    }

private:
    // The keys point into the member, which outlives the table.
    std::unordered_map<std::string_view, QString> m_texts;
};

} // namespace

QByteArray CardDB::SaveContentItem() const
{
    return itemsSource().whole();
}

MemberSource CardDB::itemsSource() const
{
    return MemberSource::counted([this, order = pageOrder(), links = storedLinks()](const MemberSource::Put &put) {
        return writeItems(order, links, put);
    });
}

CardDB::StoredLinks CardDB::storedLinks() const
{
    StoredLinks links;
    for (qint32 index = 0; index < pPage.size(); ++index) {
        const CardPage &page = pPage[index];
        const QString openWith = page.text(CardPage::OpenWith);
        const QString link = page.text(CardPage::Link);
        if (!openWith.isEmpty() || !link.isEmpty())
            links.insert(index, {linkBytes(openWith), linkBytes(link)});
    }
    return links;
}

bool CardDB::writeItems(const QList<qint32> &order, const StoredLinks &links, const MemberSource::Put &put) const
{
    const std::pair<QByteArray, QByteArray> none;
    const bool scrambled = pPref.value(10) > 0;
    QByteArray scratch;
    qsizetype next = 0;
    while (next < order.size()) {
        // A piece at a time, in a buffer with room for twice a piece, so
        // that a page begun short of one seldom grows it.
        BinaryStream out;
        out.reserve(2 * kItemsPieceBytes);
        for (; next < order.size() && out.data().size() < kItemsPieceBytes; ++next)
            writeItem(out, pPage[order[next]], links.value(order[next], none), scrambled, scratch);
        if (!put(out.data()))
            return false;
    }
    return true;
}

bool CardDB::LoadContentItem(const QByteArray &member, qint32 count, bool scrambled, Reading reading)
{
    ItemCursor in(member);
    if (count < 0 || count * kMinItemRecord > in.bytesLeft())
        return false;
    const AliasPath::Asking asking = pCwin ? AliasPath::Asking::Ask : AliasPath::Asking::Silent;
    const bool whole = reading == Reading::Whole;
    const bool withKeywords = reading != Reading::Texts;
    QList<CardPage> pages = KeptCardPages::take(count);
    KeywordTable keywordTable;
    QByteArray scratch;
    for (CardPage &page : pages) {
        page.insert(CardPage::Kind, in.int32());
        page.insert(CardPage::Category, in.int32());
        for (const qint32 key : {CardPage::Created, CardPage::Modified}) {
            const QByteArrayView stored = in.pstring();
            if (whole)
                page.insert(key, QString::fromUtf8(stored));
        }
        for (const qint32 key : {CardPage::Year, CardPage::Month, CardPage::Day})
            page.insert(key, unscrambledNumber(in.pstring()));
        for (qint32 key = CardPage::Weekday; key <= CardPage::Notice; ++key)
            page.insert(key, in.int32());
        page.insert(CardPage::Reserved21, 0);
        page.insert(CardPage::Reminder, in.int32());
        for (const qint32 key : {CardPage::OpenWith, CardPage::Link}) {
            const QByteArrayView stored = in.block();
            if (whole)
                page.insert(key, stored.isEmpty() ? QString() : AliasPath::gAbsPath_dc(stored.toByteArray(), true, asking));
        }
        // A page's body and its style stay where the member holds them, as a
        // board's texts do: copied, they would be as much memory again.
        const QByteArrayView body = in.block();
        page.insert(CardPage::Body, scrambled ? Enigma::nDecode(body, Enigma::kFileKey) : SharedBytes::part(member, body));
        const QByteArrayView style = in.block();
        if (whole)
            page.insert(CardPage::BodyStyle, SharedBytes::part(member, style));
        page.insert(CardPage::Heading, plainText(in.block(), scrambled, scratch));
        const qint32 keywords = in.int32();
        // Every keyword takes at least its length byte.
        if (!in.ok() || keywords > in.bytesLeft())
            return false;
        page.insert(CardPage::KeywordCount, qMax(0, keywords));
        if (withKeywords)
            page.reserveKeywords(qMax(0, keywords));
        for (qint32 j = 1; j <= keywords; ++j) {
            const QByteArrayView stored = in.pstring();
            if (withKeywords)
                page.insert(CardPage::KeywordCount + j, keywordTable.text(stored));
        }
        page.insert(CardPage::Forward, page.num(CardPage::Done));
        if (!in.ok())
            return false;
    }
    pPage = pages;
    pPref[2] = count;
    return true;
}

QByteArray CardDB::SaveContentItem2() const
{
    BinaryStream out;
    for (const qint32 index : pageOrder())
        out.writeInt32(wCheckVal23(pPage[index]));
    return out.data();
}

bool CardDB::LoadContentItem2(const std::optional<QByteArray> &member, qint32 count)
{
    // Documents written before the pause flag existed have no "items2".
    if (!member) {
        for (qint32 r = 0; r < count && r < pPage.size(); ++r)
            pPage[r].insert(CardPage::Pause, 0);
        return true;
    }
    BinaryStream in(*member);
    if (qint64(count) * 4 > in.bytesLeft())
        return false;
    CardPage *pages = pPage.data();
    for (qint32 r = 0; r < count && r < pPage.size(); ++r)
        pages[r].insert(CardPage::Pause, in.readInt32());
    return true;
}

QByteArray CardDB::SaveContentFcard() const
{
    BinaryStream out;
    for (const qint32 index : pageOrder())
        for (qint32 key = CardPage::NoteLeft; key <= CardPage::NoteColor2; ++key)
            out.writeInt32(pPage[index].num(key));
    return out.data();
}

bool CardDB::LoadContentFcard(const std::optional<QByteArray> &member, qint32 count)
{
    BinaryStream in(member.value_or(QByteArray()));
    if (member && qint64(count) * kFcardRecord > in.bytesLeft())
        return false;
    CardPage *pages = pPage.data();
    for (qint32 r = 0; r < count && r < pPage.size(); ++r)
        for (int i = 0; i < 6; ++i)
            pages[r].insert(CardPage::NoteLeft + i, member ? in.readInt32() : kNoteDefaults[i]);
    return true;
}
