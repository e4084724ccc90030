#pragma once

#include "controls/InputMethodDoc.h"

#include <QTextEdit>

// A multi-line text area that keeps Japanese input-method typing safe across
// focus changes: text still being composed when the focus leaves is committed
// into this area before the owner hears of the focus loss. Focus and key
// events are passed on to the owner as the signals below.
//
// A popup opening over the area (a context menu) does not count as a focus
// change: the area keeps its composition and raises nothing.
class TextAreaJP2 : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextAreaJP2(QWidget *parent = nullptr);

    // Makes the input-method document remembered at the last focus gain the
    // active one again; nothing when the area never had the focus.
    virtual void Vek_ActivateDoc();
    // Confirms the composition pending in the remembered document into the
    // area; nothing when the area never had the focus.
    virtual void Vek_DiscardTextEntry();

signals:
    void GotFocusSub();
    // Before the area processes the key, which it always does.
    void KeyDownSub(const QString &key);
    // After the area has been redrawn.
    void KeyUpSub(const QString &key);
    // After the pending composition was committed.
    void LostFocusSub();

protected:
    // Where a subclass takes over the key events it raises for its owner;
    // by default they go out as KeyDownSub and KeyUpSub.
    virtual void Event_KeyDownSub(QKeyEvent *event);
    virtual void Event_KeyUpSub(QKeyEvent *event);

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

    const InputMethodDoc &inputMethodDoc() const { return m_doc; }

private:
    void Vek_GetDocID();

    InputMethodDoc m_doc;
};
