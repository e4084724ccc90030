#pragma once

#include <QPageLayout>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// Where a print job goes. The running program asks the user with the print
// dialog; tests install a target that writes a PDF file. The printer works at
// 72 dots per inch with the whole page as its area, so that a point on the
// page is one device unit from the page's top-left corner.
class PrintTarget
{
public:
    virtual ~PrintTarget() = default;

    static PrintTarget &get();
    // Installs target (not owned); nullptr restores the print dialog.
    static void install(PrintTarget *target);

    // The printer of a job, set to layout when one is given; nullptr when
    // the user cancelled.
    virtual std::unique_ptr<QPrinter> choosePrinter(const std::optional<QPageLayout> &layout,
                                                    QWidget *parent) = 0;

protected:
    // Gives printer the program's units and the page set-up.
    static void prepare(QPrinter &printer, const std::optional<QPageLayout> &layout);
};
