#include "ui/views/PrinterChoice.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QString>

namespace PrinterChoice {

namespace {

/// The PDF file of the last print into a file; empty when the last print went to a printer.
QString& lastFile()
{
    static QString file;
    return file;
}

} // namespace

bool choose(QPrinter& printer, QWidget* parent, int pages)
{
    if (!lastFile().isEmpty() && printer.outputFileName().isEmpty())
        printer.setOutputFileName(lastFile());
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pages > 0);
    if (pages > 0) {
        dialog.setMinMax(1, pages);
        // The range offered is the document's whole; «Все» stays chosen.
        printer.setFromTo(1, pages);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    lastFile() = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    return true;
}

} // namespace PrinterChoice
