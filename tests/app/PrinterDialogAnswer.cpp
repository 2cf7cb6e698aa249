#include "PrinterDialogAnswer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

std::shared_ptr<bool> printNextIntoFile(const QString& pdf)
{
    auto shown = std::make_shared<bool>(false);
    // Looks for the dialog until it shows (a click may run the event loop before it opens),
    // for five seconds at most.
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, shown, pdf] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* printerDialog = qobject_cast<QPrintDialog*>(window);
            if (!printerDialog || !printerDialog->isVisible())
                continue;
            *shown = true;
            if (auto* file = printerDialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                file->setText(pdf);
            printerDialog->printer()->setOutputFileName(pdf);
            printerDialog->accept();
        }
        if (*shown || ++*tries == 500)
            timer->deleteLater();
    });
    timer->start(10);
    return shown;
}
