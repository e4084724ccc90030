#pragma once

#include "controls/InputMethodDoc.h"

#include <QLineEdit>

// A single-line text field that keeps Japanese input-method typing safe across
// focus changes, as TextAreaJP2 does for the multi-line area: text still being
// composed when the focus leaves is committed into this field before the owner
// hears of the focus loss. Focus and key events go out as the signals below.
class TextFieldJP2 : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextFieldJP2(QWidget *parent = nullptr);

    // See TextAreaJP2.
    virtual void Vek_ActivateDoc();
    virtual void Vek_DiscardTextEntry();

signals:
    void GotFocusSub();
    void KeyDownSub(const QString &key);
    void KeyUpSub(const QString &key);
    void LostFocusSub();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void Vek_GetDocID();

    InputMethodDoc m_doc;
};
