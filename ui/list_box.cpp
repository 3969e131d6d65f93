// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_box.h"

#include "checked_index.h"

ListBox::ListBox(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    hide();
}

QString ListBox::item(int index) const
{
    return m_items.at(checkedIndex(index, count(), qPrintable(objectName())));
}
