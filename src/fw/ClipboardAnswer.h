#ifndef KVX_FW_CLIPBOARDANSWER_H
#define KVX_FW_CLIPBOARDANSWER_H

#include <QMetaObject>

#include <functional>
#include <optional>

namespace fw {

/// An answer about what the clipboard offers, kept until the clipboard changes. Command
/// updates ask at every idle pass, and finding the files the clipboard offers reads them (and
/// saves offered file contents into new folders): the question is asked once per content.
class ClipboardAnswer {
public:
    ClipboardAnswer() = default;
    ClipboardAnswer(const ClipboardAnswer&) = delete;
    ClipboardAnswer& operator=(const ClipboardAnswer&) = delete;
    ~ClipboardAnswer();

    /// The kept answer, or the one `ask` gives when the clipboard changed since the last.
    bool get(const std::function<bool()>& ask);

private:
    std::optional<bool> m_answer;
    QMetaObject::Connection m_clipboardChanged;
};

} // namespace fw

#endif
