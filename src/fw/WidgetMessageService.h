#ifndef KVX_FW_WIDGETMESSAGESERVICE_H
#define KVX_FW_WIDGETMESSAGESERVICE_H

#include "platform/MessageService.h"

#include <functional>

namespace fw {

/// The message service of the running program: message boxes and the standard file and
/// folder choosers, over the active window. Installed for its lifetime (the previous service
/// comes back afterwards).
class WidgetMessageService final : public MessageService {
public:
    /// The dialog that asks a question with the apply-to-all check box; it lives with the
    /// program's own dialogs, above this layer.
    using ApplyToAllDialog = std::function<ApplyToAllAnswer(const QString& text)>;

    explicit WidgetMessageService(ApplyToAllDialog applyToAll);
    ~WidgetMessageService() override;
    WidgetMessageService(const WidgetMessageService&) = delete;
    WidgetMessageService& operator=(const WidgetMessageService&) = delete;

protected:
    Answer showMessage(const QString& text, Icon icon, Buttons buttons) override;
    ApplyToAllAnswer showApplyToAll(const QString& text) override;
    QStringList showOpenFiles(const FileChoice& choice) override;
    QString showSaveFile(const FileChoice& choice) override;
    QString showFolder(const QString& title, const QString& startFolder) override;

private:
    ApplyToAllDialog m_applyToAll;
    MessageService* m_previous;
};

} // namespace fw

#endif
