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
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
}

// A read-only text box still inserts an input method's commit string and, as
// long as its text is selectable, tells input methods it takes text. This one
// takes none.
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
