// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_types.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace quiz {

namespace {

// Plain text and numbers, not printf's formats: the web page carries every
// byte of the formatting code.
void putNumber(int value)
{
    char digits[16];
    *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
    std::fputs(digits, stderr);
}

} // namespace

int checkedInRange(int value, int first, int count, const char *table)
{
    if (value < first || value >= first + count) {
        std::fputs("quiz: ", stderr);
        putNumber(value);
        std::fputs(" is outside ", stderr);
        std::fputs(table, stderr);
        std::fputs(" (", stderr);
        putNumber(first);
        std::fputs("..", stderr);
        putNumber(first + count - 1);
        std::fputs(")\n", stderr);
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
