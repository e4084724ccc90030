#include "app/AppUi.h"

#include "windows/PassDlg.h"

#include <QApplication>
#include <QLineEdit>

std::optional<QString> AppUi::password(const QString &)
{
    // The prompt states its own text; the caller compares what was typed.
    PassDlg prompt(QApplication::activeWindow());
    prompt.exec();
    return prompt.Word->text();
}
