// The page members of a card document: "items" (every stored key but the
// pause flag and the note values), "items2" (the pause flag) and "fcard"
// (the note rectangle and colours), one record per page in page order.
#include "CardDB.h"

#include "board/MemberStream.h"
#include "card/CardHost.h"
#include "platform/BinaryStream.h"
#include "util/AliasPath.h"
#include "util/DecimalText.h"
#include "util/Enigma.h"
#include "util/TextEnco.h"

namespace {

// The fewest bytes an "items" record takes: eleven Longs, five short
// strings, five block lengths and the keyword count.
constexpr qint64 kMinItemRecord = 11 * 4 + 5 + 5 * 4 + 4;
constexpr qint64 kFcardRecord = 6 * 4;
const qint32 kNoteDefaults[] = {10, 30, 220, 100, 0xFFCC00, 0xFFFF99};

QByteArray scrambledNumber(qint32 value)
{
    return Enigma::nEncode(QByteArray::number(value), Enigma::kDocumentKey);
}

qint32 unscrambledNumber(const QByteArray &stored)
{
    return DecimalText::leadingNumber(Enigma::nDecode(stored, Enigma::kDocumentKey));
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

QByteArray plain(const QByteArray &stored, bool scrambled)
{
    return scrambled ? Enigma::nDecode(stored, Enigma::kFileKey) : stored;
}

// The keywords a page holds: those up to its count that it has.
qint32 keywordCount(const CardPage &page)
{
    qint32 count = 0;
    while (count < page.num(CardPage::KeywordCount) && page.contains(CardPage::FirstKeyword + count))
        ++count;
    return count;
}

void writeItem(BinaryStream &out, const CardPage &page, bool scrambled)
{
    out.writeInt32(page.num(CardPage::Kind));
    out.writeInt32(page.num(CardPage::Category));
    out.writePString(MemberStream::fitted(page.text(CardPage::Created).toUtf8()));
    out.writePString(MemberStream::fitted(page.text(CardPage::Modified).toUtf8()));
    for (const qint32 key : {CardPage::Year, CardPage::Month, CardPage::Day})
        out.writePString(scrambledNumber(page.num(key)));
    for (const qint32 key : {CardPage::Weekday, CardPage::Reserved15, CardPage::Reserved16, CardPage::Done,
                             CardPage::Repeat, CardPage::Shift, CardPage::Notice, CardPage::Reminder})
        out.writeInt32(page.num(key));
    out.writeBlock(linkBytes(page.text(CardPage::OpenWith)));
    out.writeBlock(linkBytes(page.text(CardPage::Link)));
    out.writeBlock(text(page.bytes(CardPage::Body), scrambled));
    out.writeBlock(page.bytes(CardPage::BodyStyle));
    out.writeBlock(text(page.text(CardPage::Heading).toUtf8(), scrambled));
    // Only the keywords the page holds are counted.
    const qint32 keywords = keywordCount(page);
    out.writeInt32(keywords);
    for (qint32 j = 0; j < keywords; ++j)
        out.writePString(Enigma::nEncode(MemberStream::fitted(page.text(CardPage::FirstKeyword + j).toUtf8()),
                                         Enigma::kDocumentKey));
}

} // namespace

QByteArray CardDB::SaveContentItem() const
{
    const bool scrambled = pPref.value(10) > 0;
    BinaryStream out;
    for (const qint32 index : pageOrder())
        writeItem(out, pPage[index], scrambled);
    return out.data();
}

bool CardDB::LoadContentItem(const QByteArray &member, qint32 count, bool scrambled)
{
    BinaryStream in(member);
    if (count < 0 || count * kMinItemRecord > in.bytesLeft())
        return false;
    const AliasPath::Asking asking = pCwin ? AliasPath::Asking::Ask : AliasPath::Asking::Silent;
    QList<CardPage> pages(count);
    for (CardPage &page : pages) {
        page.insert(CardPage::Kind, in.readInt32());
        page.insert(CardPage::Category, in.readInt32());
        page.insert(CardPage::Created, QString::fromUtf8(in.readPString()));
        page.insert(CardPage::Modified, QString::fromUtf8(in.readPString()));
        for (const qint32 key : {CardPage::Year, CardPage::Month, CardPage::Day})
            page.insert(key, unscrambledNumber(in.readPString()));
        for (qint32 key = CardPage::Weekday; key <= CardPage::Notice; ++key)
            page.insert(key, in.readInt32());
        page.insert(CardPage::Reserved21, 0);
        page.insert(CardPage::Reminder, in.readInt32());
        for (const qint32 key : {CardPage::OpenWith, CardPage::Link}) {
            const QByteArray stored = in.readBlock();
            page.insert(key, stored.isEmpty() ? QString() : AliasPath::gAbsPath_dc(stored, true, asking));
        }
        page.insert(CardPage::Body, plain(in.readBlock(), scrambled));
        page.insert(CardPage::BodyStyle, in.readBlock());
        page.insert(CardPage::Heading, TextEnco::gEncDefUTF8(plain(in.readBlock(), scrambled)));
        const qint32 keywords = in.readInt32();
        // Every keyword takes at least its length byte.
        if (!in.ok() || keywords > in.bytesLeft())
            return false;
        page.insert(CardPage::KeywordCount, qMax(0, keywords));
        for (qint32 j = 1; j <= keywords; ++j)
            page.insert(CardPage::KeywordCount + j,
                        TextEnco::gEncDefUTF8(Enigma::nDecode(in.readPString(), Enigma::kDocumentKey)));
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
    for (qint32 r = 0; r < count && r < pPage.size(); ++r)
        pPage[r].insert(CardPage::Pause, in.readInt32());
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
    for (qint32 r = 0; r < count && r < pPage.size(); ++r)
        for (int i = 0; i < 6; ++i)
            pPage[r].insert(CardPage::NoteLeft + i, member ? in.readInt32() : kNoteDefaults[i]);
    return true;
}
