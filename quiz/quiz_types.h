// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace quiz {

// Which option group is meant; the numbers are the ones the answer key uses.
enum class GroupId : std::int16_t {
    Option1 = 1, // first parameter
    Option2 = 2, // hardware
    Option3 = 3, // second parameter
};

// Index of a button within its group's control array; also the answer-key row
// and the index of the explanation.
using OptionIndex = std::int16_t;

inline constexpr int kGroupCount = 3;
inline constexpr OptionIndex kOptionCount = 6;

// Stored for a group that has had no click since start or since the last clear.
inline constexpr OptionIndex kNoPick = -1;

// The program's one check of an index into a table (first .. first + count
// - 1), for the core and the window alike. An index outside its table is a
// programming error, never a user's: the program reports it, naming the index
// and the table, and ends at once rather than touch anything outside.
int checkedInRange(int value, int first, int count, const char *table);

GroupId checkedGroup(GroupId group);
OptionIndex checkedIndex(OptionIndex index);

// A group's slot is its 0-based position in per-group tables (frames,
// captions, rows); these two are the one conversion between slot and group.
inline int groupSlot(GroupId group)
{
    return static_cast<int>(checkedGroup(group)) - 1;
}

inline GroupId groupAt(int slot)
{
    return GroupId(checkedInRange(slot, 0, kGroupCount, "the group slots") + 1);
}

// The window's two command buttons, by their index in the Command1 array.
enum Command { CheckCommand = 0, ClearCommand = 1 };
inline constexpr int kCommandCount = 2;

} // namespace quiz
