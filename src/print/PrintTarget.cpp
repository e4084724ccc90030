/*
 * Chooses where a print job goes: the print-dialog target below unless another is installed, each
 * setting the printer to 72 dots per inch and the full page before use.
 */
#include "print/PrintTarget.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

constexpr int kPointsPerInch = 72;

class DialogPrintTarget final : public PrintTarget
{
public:
    std::unique_ptr<QPrinter> choosePrinter(const std::optional<QPageLayout> &layout, QWidget *parent) override
    {
        auto printer = std::make_unique<QPrinter>();
        prepare(*printer, layout);
        QPrintDialog dialog(printer.get(), parent);
        // On cancel the prepared printer is dropped with its unique_ptr.
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return printer;
    }
};

PrintTarget *g_installed = nullptr;

} // namespace

PrintTarget &PrintTarget::get()
{
    static DialogPrintTarget dialog;
    return g_installed ? *g_installed : dialog;
}

void PrintTarget::install(PrintTarget *target)
{
    g_installed = target;
}

void PrintTarget::prepare(QPrinter &printer, const std::optional<QPageLayout> &layout)
{
    printer.setResolution(kPointsPerInch);
    printer.setFullPage(true);
    if (layout)
        printer.setPageLayout(*layout);
}
