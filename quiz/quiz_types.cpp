// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_types.h"

#include <cstdio>
#include <cstdlib>

namespace quiz {

int checkedInRange(int value, int first, int count, const char *table)
{
    if (value < first || value >= first + count) {
        std::fprintf(stderr, "quiz: %d is outside %s (%d..%d)\n", value, table, first,
                     first + count - 1);
        std::fflush(stderr);
        std::abort();
    }
    return value;
}

GroupId checkedGroup(GroupId group)
{
    checkedInRange(static_cast<int>(group), 1, kGroupCount, "the option groups");
    return group;
}

OptionIndex checkedIndex(OptionIndex index)
{
    return OptionIndex(checkedInRange(index, 0, kOptionCount, "the option indexes"));
}

} // namespace quiz
