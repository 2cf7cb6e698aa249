#ifndef KVX_TESTS_APP_PRINTERDIALOGANSWER_H
#define KVX_TESTS_APP_PRINTERDIALOGANSWER_H

#include <QString>

#include <memory>

/// What the printer's dialog showed as it opened.
struct PrinterDialogShown {
    bool shown = false;
    /// The page range offered, «с» `from` «по» `to`.
    int from = 0;
    int to = 0;
    /// The file proposed for a print into a file.
    QString file;
};

/// Prints into the PDF file `pdf` from the printer's dialog shown next; the flag tells
/// whether one was shown.
std::shared_ptr<bool> printNextIntoFile(const QString& pdf);

/// The same, telling what the dialog showed as it opened.
std::shared_ptr<PrinterDialogShown> printNextIntoFileSeeing(const QString& pdf);

#endif
