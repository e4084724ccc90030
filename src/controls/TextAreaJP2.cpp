/*
 * Passes Qt's focus, key and input-method events on to the remembered input-method document and to
 * the owner's signals. A focus gain takes the document, a focus loss commits the composition
 * first, and each input-method event updates the tracked composition.
 */
#include "TextAreaJP2.h"

#include <QFocusEvent>
#include <QKeyEvent>

TextAreaJP2::TextAreaJP2(QWidget *parent)
    : QTextEdit(parent)
{
}

void TextAreaJP2::Vek_GetDocID()
{
    m_doc.take();
}

void TextAreaJP2::Vek_ActivateDoc()
{
    m_doc.activate();
}

void TextAreaJP2::Vek_DiscardTextEntry()
{
    m_doc.fix(this);
}

void TextAreaJP2::Event_KeyDownSub(QKeyEvent *event)
{
    emit KeyDownSub(event->text());
}

void TextAreaJP2::Event_KeyUpSub(QKeyEvent *event)
{
    emit KeyUpSub(event->text());
}

void TextAreaJP2::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    // A popup keeps the document taken at the last real focus gain.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    Vek_GetDocID();
    emit GotFocusSub();
}

void TextAreaJP2::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::PopupFocusReason) {
        QTextEdit::focusOutEvent(event);
        return;
    }
    // Committed before the base handler and before LostFocusSub, so the owner sees the composed
    // text already in the area.
    Vek_DiscardTextEntry();
    QTextEdit::focusOutEvent(event);
    emit LostFocusSub();
}

void TextAreaJP2::keyPressEvent(QKeyEvent *event)
{
    Event_KeyDownSub(event);
    QTextEdit::keyPressEvent(event);
}

void TextAreaJP2::keyReleaseEvent(QKeyEvent *event)
{
    QTextEdit::keyReleaseEvent(event);
    // Repainted at once, so KeyUpSub listeners see the area redrawn.
    viewport()->repaint();
    Event_KeyUpSub(event);
}

void TextAreaJP2::inputMethodEvent(QInputMethodEvent *event)
{
    // Tracked before the base class applies the event, so a focus loss during it still has the
    // latest composition.
    m_doc.track(*event);
    QTextEdit::inputMethodEvent(event);
}
