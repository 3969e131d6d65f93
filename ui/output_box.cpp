// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_box.h"

#include "output_layout.h"
#include "scroll_bar_style.h"

#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTextDocument>

OutputBox::OutputBox(int linePitch, QWidget *parent)
    : QPlainTextEdit(parent)
{
    // The box takes a document of its own, whose layout keeps the line pitch.
    auto *text = new QTextDocument(this);
    text->setDocumentLayout(new OutputLayout(text, linePitch));
    setDocument(text);
    // The style lives as long as the bar it draws.
    auto *barStyle = new ScrollBarStyle;
    barStyle->setParent(verticalScrollBar());
    verticalScrollBar()->setStyle(barStyle);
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
