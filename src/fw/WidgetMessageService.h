#ifndef KVX_FW_WIDGETMESSAGESERVICE_H
#define KVX_FW_WIDGETMESSAGESERVICE_H

#include "platform/MessageService.h"

namespace fw {

/// The message service of the running program: message boxes and the standard file and
/// folder choosers, over the active window. Installed for its lifetime (the previous service
/// comes back afterwards).
class WidgetMessageService final : public MessageService {
public:
    WidgetMessageService();
    ~WidgetMessageService() override;
    WidgetMessageService(const WidgetMessageService&) = delete;
    WidgetMessageService& operator=(const WidgetMessageService&) = delete;

protected:
    Answer showMessage(const QString& text, Icon icon, Buttons buttons) override;
    QStringList showOpenFiles(const FileChoice& choice) override;
    QString showSaveFile(const FileChoice& choice) override;
    QString showFolder(const QString& title, const QString& startFolder) override;

private:
    MessageService* m_previous;
};

} // namespace fw

#endif
