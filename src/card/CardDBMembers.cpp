// The settings members of a card document: "header", "pref" and "pref2".
#include "CardDB.h"

#include "board/DocumentHeader.h"
#include "board/MemberStream.h"
#include "card/CardHost.h"
#include "shared/Globals.h"

namespace {

// No settings table of a document is longer; a larger count is damage.
constexpr qint32 kMaxSettings = 1000;

// A loaded settings table, never shorter than size: what the document
// lacks is 0.
QList<qint32> padded(QList<qint32> values, qsizetype size)
{
    if (values.size() < size)
        values.resize(size, 0);
    return values;
}

} // namespace

bool CardDB::LoadContentHead(const QByteArray &member, bool *scrambled)
{
    const std::optional<DocumentHeader::Header> header = DocumentHeader::read(member, "card");
    if (!header)
        return false;
    if (!header->isKind("card")) {
        caution(Globals::gDialog.value(16) + QStringLiteral("(CDB4)"));
        m_told = true;
        return false;
    }
    pPass = header->password;
    *scrambled = header->scrambled();
    return true;
}

QByteArray CardDB::SaveContentHead() const
{
    // A document keeps the password it has, also one other than the
    // application's.
    return DocumentHeader::write("card", pPref.value(9) > 0, pPref.value(10) > 0, pPass);
}

bool CardDB::LoadContentPref(const QByteArray &member)
{
    MemberStream in(member);
    const QList<qint32> values = in.readNumbers(kMaxSettings);
    if (!in.ok())
        return false;
    pPref = padded(values, 51);
    return true;
}

QByteArray CardDB::SaveContentPref()
{
    pPref[1] = pInitPage;
    pPref[2] = qint32(pageOrder().size());
    MemberStream out;
    out.writeDocumentSettings(pPref, MemberStream::ZeroColor::Empty);
    return out.data();
}

bool CardDB::LoadContentPref2(const QByteArray &member)
{
    MemberStream in(member);
    const QList<qint32> values = in.readNumbers(kMaxSettings);
    if (!in.ok())
        return false;
    pPref2 = padded(values, 21);
    return true;
}

QByteArray CardDB::SaveContentPref2()
{
    if (pCwin)
        pPref2[6] = pCwin->dateDetailsOpen() ? 1 : 0;
    MemberStream out;
    out.writeNumbers(pPref2);
    return out.data();
}
