// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_box.h"

#include "quiz_types.h"

// Hides the widget from the start and hands out its strings by a range-checked index.
ListBox::ListBox(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    hide();
}

QString ListBox::item(int index) const
{
    return m_items.at(quiz::checkedInRange(index, 0, count(), qPrintable(objectName())));
}
