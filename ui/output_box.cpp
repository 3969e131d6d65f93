// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_box.h"

#include <QInputMethodEvent>

OutputBox::OutputBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setAcceptDrops(false);
    // A read-only text box still takes an input method's commit string; this
    // one tells input methods it takes no text at all.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
}

void OutputBox::inputMethodEvent(QInputMethodEvent *event)
{
    event->ignore();
}

QVariant OutputBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QPlainTextEdit::inputMethodQuery(query);
}
