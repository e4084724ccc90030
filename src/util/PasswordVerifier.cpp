/*
 * Makes and checks libsodium password hash strings over case-folded UTF-8. Stored text that is not
 * a hash string falls back to a case-insensitive comparison. libsodium is initialised once, on
 * first use. Every hashing call gives an empty string or false when that initialisation failed.
 */
#include "util/PasswordVerifier.h"

#include <sodium.h>

namespace {

QByteArray folded(const QString &password)
{
    return password.toCaseFolded().toUtf8();
}

bool sodiumReady()
{
    // A function-local static runs sodium_init only once, even across threads, and remembers the
    // outcome.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

namespace PasswordVerifier {

QString make(const QString &password)
{
    if (!sodiumReady())
        return {};
    const QByteArray text = folded(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, text.constData(), quint64(text.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool isVerifier(const QString &stored)
{
    // Strings with the library's default prefix and strings with the argon2i prefix both count as
    // verifiers.
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX))
        || stored.startsWith(QLatin1String("$argon2i$"));
}

bool matches(const QString &typed, const QString &stored)
{
    if (!isVerifier(stored))
        return typed.compare(stored, Qt::CaseInsensitive) == 0;
    if (!sodiumReady())
        return false;
    const QByteArray verifier = stored.toLatin1();
    const QByteArray text = folded(typed);
    return crypto_pwhash_str_verify(verifier.constData(), text.constData(), quint64(text.size())) == 0;
}

bool samePassword(const QString &stored, const QString &other)
{
    // No password on one side: nothing to hash.
    if (stored.isEmpty() || other.isEmpty())
        return stored.isEmpty() && other.isEmpty();
    // Two hash strings compare as text, so the same password hashed twice with different salts
    // counts as different.
    if (isVerifier(stored) && isVerifier(other))
        return stored == other;
    if (isVerifier(stored))
        return matches(other, stored);
    return matches(stored, other);
}

} // namespace PasswordVerifier
