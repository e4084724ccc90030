#include "services/AppPassword.h"

#include "shared/Globals.h"
#include "util/PasswordVerifier.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct TypedWord {
    QMutex lock;
    QString word;
    QString verifier;
};

TypedWord &typedWord()
{
    static TypedWord typed;
    return typed;
}

// The word typed for the application's present verifier, or nothing.
QString wordFor(const QString &application)
{
    TypedWord &typed = typedWord();
    const QMutexLocker locker(&typed.lock);
    return typed.verifier == application ? typed.word : QString();
}

} // namespace

void AppPassword::typed(const QString &word, const QString &verifier)
{
    TypedWord &typed = typedWord();
    const QMutexLocker locker(&typed.lock);
    typed.word = word;
    typed.verifier = verifier;
}

bool AppPassword::opens(const QString &stored)
{
    const QString application = Globals::gPrefS.value(9);
    if (PasswordVerifier::samePassword(stored, application))
        return true;
    const QString word = application.isEmpty() ? QString() : wordFor(application);
    return !word.isEmpty() && PasswordVerifier::matches(word, stored);
}
