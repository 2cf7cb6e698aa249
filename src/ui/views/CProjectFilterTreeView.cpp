#include "ui/views/CProjectFilterTreeView.h"

#include <QLineEdit>
#include <QVBoxLayout>

CProjectFilterTreeView::CProjectFilterTreeView()
    : m_searchText(new QLineEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_searchText);
    layout->addStretch();
}
