#pragma once

#include "print/PrintTarget.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QString>

// Prints into a PDF file instead of asking the user; cancel stands for a
// cancelled print dialog.
class PdfTarget final : public PrintTarget
{
public:
    QString path;
    bool cancel = false;

    std::unique_ptr<QPrinter> choosePrinter(const std::optional<QPageLayout> &layout, QWidget *) override
    {
        if (cancel)
            return nullptr;
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        prepare(*printer, layout);
        return printer;
    }

    // The text of the printed file as pdftotext reads it, in compatibility
    // form: the font's glyph names read some kanji back as radicals of the
    // same shape.
    QString text() const
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        pdftotext.waitForFinished();
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    }

    // The first page rendered by pdftoppm at dpi dots per inch into
    // pngPath; at 72 one pixel is one point of the page.
    QImage render(const QString &pngPath, int dpi = 72) const
    {
        QString root = pngPath;
        root.chop(4); // pdftoppm adds ".png"
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                                    QStringLiteral("-singlefile"), path, root});
        pdftoppm.waitForFinished();
        return QImage(pngPath).convertToFormat(QImage::Format_RGB32);
    }
};
