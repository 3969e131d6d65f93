// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

// The window's hidden list of explanations: a list box that is never shown
// and never takes focus, so it keeps its items and none of an item view's
// machinery, which would only cost start-up time and memory.
class ListBox : public QWidget
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent);

    void addItem(const QString &text) { m_items.append(text); }
    int count() const { return int(m_items.size()); }
    // Item `index`; an index outside the list is a programming error.
    QString item(int index) const;

private:
    QStringList m_items;
};
