/*
 * Reads and writes the header member through MemberStream: one colon-joined string of kind and
 * flags, followed by the stored password text. For the stored password, write uses "no" unless the
 * document is protected. A protected document stores its own password as a verifier, or else the
 * application password when preference 19 is 1. "no" is also stored when no verifier comes out.
 */
#include "DocumentHeader.h"

#include "board/MemberStream.h"
#include "shared/Globals.h"
#include "util/PasswordVerifier.h"

namespace {

const QString kNone = QStringLiteral("no");

bool isPassword(const QString &stored)
{
    return !stored.isEmpty() && stored != kNone;
}

// A password still held in the clear (an older preferences file or
// document) is never written as such: the document keeps a verifier of it.
QString asVerifier(const QString &password)
{
    if (PasswordVerifier::isVerifier(password))
        return password;
    const QString verifier = PasswordVerifier::make(password);
    return verifier.isEmpty() ? kNone : verifier;
}

QString storedPassword(bool password, const QString &own)
{
    if (!password)
        return kNone;
    if (isPassword(own))
        return asVerifier(own);
    const QString application = Globals::gPrefS.value(9);
    if (Globals::gPref.value(19) != 1 || application.isEmpty())
        return kNone;
    return asVerifier(application);
}

} // namespace

namespace DocumentHeader {

std::optional<Header> read(const QByteArray &member, const QByteArray &kind)
{
    MemberStream in(member);
    Header header;
    header.fields = in.readString().split(':');
    // A header of another kind keeps an empty password. ok() is checked after both reads, so a
    // failure in either one gives nullopt.
    if (header.isKind(kind))
        header.password = in.readText();
    if (!in.ok())
        return std::nullopt;
    return header;
}

QByteArray write(const QByteArray &kind, bool password, bool scrambled, const QString &own)
{
    MemberStream out;
    out.writeString(kind + (password ? ":pass" : ":none") + (scrambled ? ":enigma" : ":none"));
    out.writeText(storedPassword(password, own));
    return out.data();
}

} // namespace DocumentHeader
