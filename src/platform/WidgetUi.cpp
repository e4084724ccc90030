/*
 * Shows modal Qt dialogs for the shared UI layer: a plain message, a warning with one to three
 * buttons, a password prompt, file and folder pickers and a colour picker. Most are parented to
 * the application's active window, while caution() takes its parent from the window it is given
 * and falls back to the active window. A cancelled picker comes back as an empty string or as
 * nullopt.
 */
#include "WidgetUi.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Any object that is not a widget, null included, is replaced by the active window, which may
// itself be null.
QWidget *asWidget(QObject *window)
{
    auto *widget = qobject_cast<QWidget *>(window);
    return widget ? widget : QApplication::activeWindow();
}

} // namespace

void WidgetUi::messageBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

int WidgetUi::caution(QObject *window, int type, const QString &third, const QString &cancel,
                      const QString &main, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("確認"), message, QMessageBox::NoButton,
                    asWidget(window));
    // Only a caller that names a window gets a window-modal box; otherwise exec() makes it
    // application-modal.
    if (window)
        box.setWindowModality(Qt::WindowModal);
    // Type 2 gives the main button and a plain cancel, and type 3 adds the third button and the
    // caller's cancel caption. Any other type shows a single close button, and a click on it still
    // returns Main.
    const bool twoOrThree = type == 2 || type == 3;
    QPushButton *mainButton = box.addButton(twoOrThree ? main : QStringLiteral("閉じる"), QMessageBox::AcceptRole);
    QPushButton *cancelButton = nullptr;
    QPushButton *thirdButton = nullptr;
    if (type == 3)
        thirdButton = box.addButton(third, QMessageBox::DestructiveRole);
    if (twoOrThree) {
        cancelButton = box.addButton(type == 3 ? cancel : QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        box.setEscapeButton(cancelButton);
    }
    box.setDefaultButton(mainButton);
    box.exec();
    // Any click other than on the main or third button, the cancel button included, reads as
    // Cancel.
    if (box.clickedButton() == mainButton)
        return Main;
    if (thirdButton && box.clickedButton() == thirdButton)
        return Third;
    return Cancel;
}

std::optional<QString> WidgetUi::password(const QString &prompt)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("パスワード"), prompt,
                                               QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString WidgetUi::openFile(const QString &title, const QString &folder, const QStringList &filters)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filters.join(QStringLiteral(";;")));
}

QString WidgetUi::saveFile(const QString &title, const QString &folder, const QString &name)
{
    // An empty name starts in the folder itself; otherwise the dialog opens at folder/name, so
    // "/docs" and "a.txt" give "/docs/a.txt".
    const QString start = name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start);
}

QString WidgetUi::chooseFolder(const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
}

std::optional<quint32> WidgetUi::chooseColor(quint32 initial, const QString &prompt)
{
    const QColor chosen = QColorDialog::getColor(QColor::fromRgb(initial), QApplication::activeWindow(), prompt);
    if (!chosen.isValid())
        return std::nullopt;
    // The alpha byte is masked off, so white comes back as 0xFFFFFF.
    return chosen.rgb() & 0xFFFFFF;
}
