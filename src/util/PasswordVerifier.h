#pragma once

#include <QString>

// Passwords are kept as libsodium verifier strings, never in the clear.
// Passwords compare without regard to letter case, so the text is case-folded
// before it is hashed or verified. A stored text that is not a verifier is a
// plain password from an older file; it is still accepted.
namespace PasswordVerifier {

// A new verifier string for password.
QString make(const QString &password);

// Whether stored is a verifier string (and not a plain older password).
bool isVerifier(const QString &stored);

// Whether typed is the password that stored keeps (a verifier or a plain
// older password).
bool matches(const QString &typed, const QString &stored);

// Whether two stored passwords are the same password: two verifiers are the
// same when their strings are equal; a plain password is tested against the
// other side.
bool samePassword(const QString &stored, const QString &other);

} // namespace PasswordVerifier
