/*
 * Caches one yes-or-no answer and drops it on the clipboard's change signal.
 */
#include "fw/ClipboardAnswer.h"

#include <QClipboard>
#include <QGuiApplication>

namespace fw {

ClipboardAnswer::~ClipboardAnswer()
{
    // The connected lambda holds `this`, so it must not outlive the object.
    QObject::disconnect(m_clipboardChanged);
}

bool ClipboardAnswer::get(const std::function<bool()>& ask)
{
    if (!m_clipboardChanged) {
        m_clipboardChanged = QObject::connect(
            QGuiApplication::clipboard(), &QClipboard::dataChanged, [this] { m_answer.reset(); });
    }
    if (!m_answer)
        m_answer = ask();
    return *m_answer;
}

} // namespace fw
