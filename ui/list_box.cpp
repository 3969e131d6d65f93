#include "list_box.h"

ListBox::ListBox(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    hide();
}

QString ListBox::item(int index) const
{
    if (index < 0 || index >= count())
        qFatal("ListBox %s: index %d is outside the list (0..%d)", qPrintable(objectName()), index,
               count() - 1);
    return m_items.at(index);
}
