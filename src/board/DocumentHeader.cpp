#include "DocumentHeader.h"

#include "app/PasswordVerifier.h"
#include "board/MemberStream.h"
#include "shared/Globals.h"

namespace {

QString storedPassword(bool password)
{
    const QString application = Globals::gPrefS.value(9);
    if (Globals::gPref.value(19) != 1 || !password || application.isEmpty())
        return QStringLiteral("no");
    if (PasswordVerifier::isVerifier(application))
        return application;
    // An application password still held in the clear (an older preferences
    // file) is never written as such: the document keeps a verifier of it.
    const QString verifier = PasswordVerifier::make(application);
    return verifier.isEmpty() ? QStringLiteral("no") : verifier;
}

} // namespace

namespace DocumentHeader {

std::optional<Header> read(const QByteArray &member, const QByteArray &kind)
{
    MemberStream in(member);
    Header header;
    header.fields = in.readString().split(':');
    if (header.isKind(kind))
        header.password = in.readText();
    if (!in.ok())
        return std::nullopt;
    return header;
}

QByteArray write(const QByteArray &kind, bool password, bool scrambled)
{
    MemberStream out;
    out.writeString(kind + (password ? ":pass" : ":none") + (scrambled ? ":enigma" : ":none"));
    out.writeText(storedPassword(password));
    return out.data();
}

} // namespace DocumentHeader
