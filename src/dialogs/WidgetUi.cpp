/*
 * Implements each Ui request with a Qt dialog run modally, mostly over the application's active
 * window. Cancelling shows up as an empty string from the file and folder choosers, and as
 * std::nullopt from the password, colour and page set-up requests, so callers can tell a cancel
 * from an empty answer where the value is optional.
 */
#include "dialogs/WidgetUi.h"

#include "dialogs/SetToDlg.h"
#include "platform/DocumentFilterModel.h"
#include "print/PageSetupText.h"
#include "shared/CautionDlg.h"
#include "shared/SheetCautionDlg.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>

#include <memory>

void WidgetUi::messageBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

int WidgetUi::caution(QObject *window, int type, const QString &third, const QString &cancel,
                      const QString &main, const QString &message)
{
    // A window that is a widget gets the sheet form of the caution attached to it; anything else,
    // null included, gets the plain form over the active window.
    auto *owner = qobject_cast<QWidget *>(window);
    std::unique_ptr<CautionDlg> dialog = owner ? std::make_unique<SheetCautionDlg>(owner)
                                               : std::make_unique<CautionDlg>(QApplication::activeWindow());
    dialog->prepare(type, third, cancel, main, message);
    return dialog->ask();
}

std::optional<QString> WidgetUi::password(const QString &prompt)
{
    bool ok = false;
    // ok separates Cancel from an accepted empty password, which would otherwise both give an
    // empty text.
    const QString text = QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("パスワード"), prompt,
                                               QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString WidgetUi::openFile(const QString &title, const QString &folder, const QStringList &filters)
{
    // Qt expects several name filters joined by ";;" in one string.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filters.join(QStringLiteral(";;")));
}

QString WidgetUi::openDocument(const QString &title, const QString &folder, const QString &caption,
                               const std::function<bool(const QString &)> &isDocument)
{
    // Qt's own chooser: the documents are told by their content, which only
    // a filter model over the chooser's files can do.
    QFileDialog dialog(QApplication::activeWindow(), title, folder);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString documents = caption + QStringLiteral(" (*)");
    // Both filters match every name; the documents entry differs only in that choosing it switches
    // the filter model on, so content decides what is listed.
    dialog.setNameFilters({documents, QStringLiteral("すべてのファイル (*)")});
    // Parented to the dialog, the filter model is deleted with it.
    auto *filter = new DocumentFilterModel(isDocument, &dialog);
    dialog.setProxyModel(filter);
    QObject::connect(&dialog, &QFileDialog::filterSelected, filter,
                     [filter, documents](const QString &chosen) { filter->setActive(chosen == documents); });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString WidgetUi::saveFile(const QString &title, const QString &folder, const QString &name,
                           const QStringList &filters)
{
    // Starting at folder/name proposes the name; an empty name starts the chooser in the folder
    // alone.
    const QString start = name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start, filters.join(QStringLiteral(";;")));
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
    // rgb() carries an opaque alpha byte; the mask keeps 0xRRGGBB, so pure red gives 0xFF0000.
    return chosen.rgb() & 0xFFFFFF;
}

std::optional<QString> WidgetUi::pageSetup(const QString &setup)
{
    QPrinter printer;
    // Set-up text that cannot be read leaves the printer's default layout as the starting point.
    if (const std::optional<QPageLayout> layout = PageSetupText::toLayout(setup))
        printer.setPageLayout(*layout);
    // Free-standing: the set-up belongs to the program, not to a window.
    QPageSetupDialog dialog(&printer, nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PageSetupText::fromLayout(printer.pageLayout());
}

std::optional<Ui::PostingDate> WidgetUi::postingDate(const QString &heading, const PostingDate &proposed)
{
    return SetToDlg::instance().choose(heading, proposed);
}

bool WidgetUi::openExternal(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
