#ifndef KVX_TESTS_APP_PRINTERDIALOGANSWER_H
#define KVX_TESTS_APP_PRINTERDIALOGANSWER_H

#include <QString>

#include <memory>

/// Prints into the PDF file `pdf` from the printer's dialog shown next; the flag tells
/// whether one was shown.
std::shared_ptr<bool> printNextIntoFile(const QString& pdf);

#endif
