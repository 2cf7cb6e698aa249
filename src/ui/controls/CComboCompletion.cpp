/*
 * Completes typed text from the entries of the list. Each key passes through PreTranslateKey
 * first, which notes whether the coming edit may be completed and handles acceptance; the base
 * class then changes the text, and textEdited brings control to OnEditUpdate.
 */
#include "ui/controls/CComboCompletion.h"

#include <QKeyEvent>
#include <QLineEdit>

CComboCompletion::CComboCompletion(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    // The owner fills the list; what is typed never becomes an entry.
    setInsertPolicy(QComboBox::NoInsert);
    // The built-in completer is switched off so that only OnEditUpdate completes.
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CComboCompletion::OnEditUpdate);
}

int CComboCompletion::FindPrefix(const QString& text) const
{
    for (int index = 0; index < count(); ++index) {
        if (itemText(index).startsWith(text, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

void CComboCompletion::keyPressEvent(QKeyEvent* event)
{
    // The box holds the focus and passes the keys on to its edit.
    PreTranslateKey(*event);
    QComboBox::keyPressEvent(event);
}

void CComboCompletion::PreTranslateKey(const QKeyEvent& key)
{
    m_completeOnNextEdit = key.key() != Qt::Key_Delete && key.key() != Qt::Key_Backspace;
    if (key.key() != Qt::Key_Right && key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return;
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int selectionEnd = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    // Accepts only with the caret or selection at the end, so Right inside the text just moves the
    // caret.
    if (selectionEnd != text.size())
        return;
    const int found = FindPrefix(text);
    if (found == -1)
        return;
    setCurrentIndex(found);
    setEditText(itemText(found));
    emit entryAccepted();
}

void CComboCompletion::OnEditUpdate(const QString& text)
{
    if (!m_completeOnNextEdit)
        return;
    QLineEdit* edit = lineEdit();
    // Taken before setEditText replaces the text: "Ka" completed to "Kabel" selects from 2 for 3
    // characters. setEditText does not emit textEdited, so this slot is not entered again.
    const int typedLength = text.size();
    const int selectionStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int selectionEnd = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    const int found = FindPrefix(text);
    if (found != -1) {
        setCurrentIndex(found);
        setEditText(itemText(found));
    }
    if (selectionEnd < typedLength)
        edit->setSelection(selectionStart, selectionEnd - selectionStart);
    else
        edit->setSelection(typedLength, edit->text().size() - typedLength);
}
