/*
 * Answers a print dialog from inside its own modal loop: a repeating timer looks for a visible
 * QPrintDialog, notes what it offers in a shared record, points the output at a PDF file and
 * accepts. Call it before the action that opens the dialog, since that action returns only once
 * the dialog is closed.
 */
#include "PrinterDialogAnswer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTimer>

std::shared_ptr<PrinterDialogShown> printNextIntoFileSeeing(const QString& pdf)
{
    auto seen = std::make_shared<PrinterDialogShown>();
    // Looks for the dialog until it shows (a click may run the event loop before it opens),
    // for five seconds at most.
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, seen, pdf] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* printerDialog = qobject_cast<QPrintDialog*>(window);
            if (!printerDialog || !printerDialog->isVisible())
                continue;
            seen->shown = true;
            if (auto* from = printerDialog->findChild<QSpinBox*>(QStringLiteral("from")))
                seen->from = from->value();
            if (auto* to = printerDialog->findChild<QSpinBox*>(QStringLiteral("to")))
                seen->to = to->value();
            if (auto* file = printerDialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
                seen->file = file->text();
                file->setText(pdf);
            }
            printerDialog->printer()->setOutputFileName(pdf);
            printerDialog->accept();
        }
        // 500 ticks of 10 ms make the five seconds. The timer is deleted later because this lambda
        // is running from its own signal.
        if (seen->shown || ++*tries == 500)
            timer->deleteLater();
    });
    timer->start(10);
    return seen;
}

std::shared_ptr<bool> printNextIntoFile(const QString& pdf)
{
    const std::shared_ptr<PrinterDialogShown> seen = printNextIntoFileSeeing(pdf);
    // The aliasing constructor: the flag points into the record and keeps the whole record alive.
    return { seen, &seen->shown };
}
