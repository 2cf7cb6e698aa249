#include "fw/CDialog.h"

#include "fw/CommandIds.h"
#include "fw/FittedTexts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <utility>
#include <vector>

namespace fw {

namespace {

bool hasDefaultButton(const QWidget* dialog)
{
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisible())
            return true;
    }
    return false;
}

CDialog::ModalHook& modalHook()
{
    static CDialog::ModalHook hook;
    return hook;
}

/// The dialogs in modal runs, innermost last (modal runs are nested on the UI thread).
std::vector<CDialog*>& modalRuns()
{
    static std::vector<CDialog*> runs;
    return runs;
}

/// Keeps a dialog on the list of modal runs while its run lasts, however it ends.
class ModalRun {
public:
    explicit ModalRun(CDialog* dialog) { modalRuns().push_back(dialog); }
    ~ModalRun() { modalRuns().pop_back(); }
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;
};

} // namespace

CDialog::CDialog(QWidget* parent)
    : QDialog(parent)
{
}

int CDialog::DoModal()
{
    OnInitDialog();
    return runModal();
}

CDialog::ModalHook CDialog::setModalHook(ModalHook hook)
{
    return std::exchange(modalHook(), std::move(hook));
}

CDialog* CDialog::InnermostModal()
{
    return modalRuns().empty() ? nullptr : modalRuns().back();
}

int CDialog::runModal()
{
    const ModalRun run(this);
    if (!modalHook())
        return exec();
    setResult(IdCancel);
    show();
    // A copy: the hook may set another hook while it runs.
    const ModalHook hook = modalHook();
    hook(*this);
    if (isVisible())
        EndDialog(IdCancel);
    return result();
}

void CDialog::Create()
{
    OnInitDialog();
    show();
}

void CDialog::CreateChild(QWidget* parent)
{
    setParent(parent, Qt::Widget);
    OnInitDialog();
    show();
}

void CDialog::showEvent(QShowEvent* event)
{
    FitControlTexts(this);
    QDialog::showEvent(event);
}

void CDialog::EndDialog(int result)
{
    done(result);
}

void CDialog::OnOK()
{
    if (m_okCheck && !m_okCheck())
        return;
    EndDialog(IdOk);
}

bool CDialog::FocusRefused(QWidget* field)
{
    field->setFocus();
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (auto* combo = qobject_cast<QComboBox*>(field))
        edit = combo->lineEdit();
    if (edit)
        edit->selectAll();
    return false;
}

void CDialog::OnCancel()
{
    EndDialog(IdCancel);
}

void CDialog::accept()
{
    OnOK();
}

void CDialog::reject()
{
    OnCancel();
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    // A dialog living as a child control (a sheet inside a dialog) neither ends on Enter nor
    // on Escape: the keys go on to the window that holds it.
    if (!isWindow()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !hasDefaultButton(this)) {
        OnOK();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace fw
