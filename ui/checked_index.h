// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_types.h"

// An index into one of the window's tables of controls or items (first ..
// first + count - 1), checked as the core checks its own: outside the table
// the program reports it and ends. Returns the 0-based position.
inline int checkedIndex(int index, int count, const char *table, int first = 0)
{
    return quiz::checkedInRange(index, first, count, table) - first;
}
