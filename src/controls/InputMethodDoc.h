#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QInputMethodEvent;
class QWidget;

// The input-method document a text control remembers between focus changes:
// the object the input method served when the control last gained the focus,
// and the composition the input method is building in the control.
//
// When the control loses the focus, the pending composition is confirmed into
// that control, so that text being composed is neither lost nor carried into
// the next control. Where the platform's input method does not confirm it
// itself (or there is none, as under the offscreen platform), the composition
// the control has shown is inserted as committed text.
class InputMethodDoc
{
public:
    // Takes the document the input method serves now (the control that has
    // just gained the focus). Kept after the focus has gone.
    void take();
    bool isSet() const { return !m_docID.isNull(); }

    // Makes the remembered document the input method's active one again:
    // the input method re-reads its state. Nothing without a document.
    void activate() const;
    // Activates the remembered document and confirms its pending composition
    // into control. Nothing without a document.
    void fix(QWidget *control) const;

    // Follows the composition the input method builds in the control.
    void track(const QInputMethodEvent &event);
    const QString &composition() const { return m_preedit; }

private:
    QPointer<QObject> m_docID;
    QString m_preedit;
};
