/*
 * Keeps a guarded pointer to the object the input method served at the last focus gain, plus the
 * latest composition. fix commits through the platform first and then sends that composition as
 * committed text.
 */
#include "InputMethodDoc.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QWidget>

void InputMethodDoc::take()
{
    m_docID = QGuiApplication::focusObject();
}

void InputMethodDoc::activate() const
{
    if (isSet())
        QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

void InputMethodDoc::fix(QWidget *control) const
{
    if (!isSet())
        return;
    activate();
    QGuiApplication::inputMethod()->commit();
    // With no composition tracked, the platform commit alone is done.
    if (m_preedit.isEmpty())
        return;
    QInputMethodEvent commit;
    commit.setCommitString(m_preedit);
    QCoreApplication::sendEvent(control, &commit);
}

void InputMethodDoc::track(const QInputMethodEvent &event)
{
    m_preedit = event.preeditString();
}
