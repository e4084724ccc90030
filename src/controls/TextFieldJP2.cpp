/*
 * Wraps a line edit so that m_doc is taken on focus in, fixed on focus out and fed each
 * input-method event; focus and key events go out as signals.
 */
#include "TextFieldJP2.h"

#include <QFocusEvent>
#include <QKeyEvent>

TextFieldJP2::TextFieldJP2(QWidget *parent)
    : QLineEdit(parent)
{
}

void TextFieldJP2::Vek_GetDocID()
{
    m_doc.take();
}

void TextFieldJP2::Vek_ActivateDoc()
{
    m_doc.activate();
}

void TextFieldJP2::Vek_DiscardTextEntry()
{
    m_doc.fix(this);
}

void TextFieldJP2::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Focus coming back from a popup is not a new focus, so neither m_doc nor the owner hears of
    // it.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    Vek_GetDocID();
    emit GotFocusSub();
}

void TextFieldJP2::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // Done before the base handler and before LostFocusSub, so composed text is already in the
    // field when the owner hears of the loss.
    Vek_DiscardTextEntry();
    QLineEdit::focusOutEvent(event);
    emit LostFocusSub();
}

void TextFieldJP2::keyPressEvent(QKeyEvent *event)
{
    emit KeyDownSub(event->text());
    QLineEdit::keyPressEvent(event);
}

void TextFieldJP2::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    repaint();
    emit KeyUpSub(event->text());
}

void TextFieldJP2::inputMethodEvent(QInputMethodEvent *event)
{
    m_doc.track(*event);
    QLineEdit::inputMethodEvent(event);
}
