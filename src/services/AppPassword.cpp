/*
 * Decides whether a stored password verifier may open, using the application's verifier and the
 * last word typed with its verifier.
 */
#include "services/AppPassword.h"

#include "shared/Globals.h"
#include "util/PasswordVerifier.h"

namespace {

struct TypedWord {
    QString word;
    QString verifier;
};

TypedWord &typedWord()
{
    static TypedWord typed;
    return typed;
}

} // namespace

void AppPassword::typed(const QString &word, const QString &verifier)
{
    typedWord() = {word, verifier};
}

bool AppPassword::opens(const QString &stored)
{
    const QString application = Globals::gPrefS.value(9);
    if (PasswordVerifier::samePassword(stored, application))
        return true;
    // The word typed for the application's present verifier, if any.
    const TypedWord &typed = typedWord();
    // Falling back to the typed word works only while the application has a verifier and the word
    // was typed for that same verifier.
    return !application.isEmpty() && typed.verifier == application && !typed.word.isEmpty()
           && PasswordVerifier::matches(typed.word, stored);
}
