#pragma once

#include <QString>

// The application password as this run knows it. The preferences keep only
// a verifier of it (gPrefS(9)), and every setting of the password makes a
// new, salted one: a document protected under an earlier setting of the same
// word holds a verifier whose text differs from the application's. The word
// the user typed this run, at the start-up prompt or when setting the
// password, tells such a document by being verified against it. The word
// stays in memory only, and only while the verifier it was typed for is the
// application's.
class AppPassword
{
public:
    // The user typed word for the application password that verifier keeps;
    // both empty when the password was removed.
    static void typed(const QString &word, const QString &verifier);

    // Whether the application password opens a document whose stored
    // password is stored (a verifier, or a plain older password). On the
    // main thread, as the preferences it reads.
    static bool opens(const QString &stored);
};
