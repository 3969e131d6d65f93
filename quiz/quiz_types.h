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

// A group or index outside the tables is a programming error, never a user's:
// these throw std::out_of_range with a message naming the value, which ends the
// program unless a caller deliberately catches it.
GroupId checkedGroup(GroupId group);
OptionIndex checkedIndex(OptionIndex index);

// 0-based position of a group in per-group tables.
inline int groupSlot(GroupId group)
{
    return static_cast<int>(checkedGroup(group)) - 1;
}

} // namespace quiz
