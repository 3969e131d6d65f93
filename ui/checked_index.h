// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The window's one check of an index into a table of controls or items
// (first .. first + count - 1). An index outside the table is a bug in the
// program: it stops at once, naming the index and the table, rather than touch
// memory outside it.
inline int checkedIndex(int index, int count, const char *table, int first = 0)
{
    if (index < first || index >= first + count)
        qFatal("%d is outside %s (%d..%d)", index, table, first, first + count - 1);
    return index - first;
}
