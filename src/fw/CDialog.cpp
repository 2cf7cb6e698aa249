#include "fw/CDialog.h"

#include "fw/CommandIds.h"

#include <QKeyEvent>
#include <QPushButton>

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

} // namespace

CDialog::CDialog(QWidget* parent)
    : QDialog(parent)
{
}

int CDialog::DoModal()
{
    OnInitDialog();
    return exec();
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

void CDialog::EndDialog(int result)
{
    done(result);
}

void CDialog::OnOK()
{
    EndDialog(IdOk);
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
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !hasDefaultButton(this)) {
        OnOK();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace fw
