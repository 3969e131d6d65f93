// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_types.h"

#include <stdexcept>
#include <string>

namespace quiz {

GroupId checkedGroup(GroupId group)
{
    const int value = static_cast<int>(group);
    if (value < 1 || value > kGroupCount)
        throw std::out_of_range("quiz: option group " + std::to_string(value) + " is outside 1.."
                                + std::to_string(kGroupCount));
    return group;
}

OptionIndex checkedIndex(OptionIndex index)
{
    if (index < 0 || index >= kOptionCount)
        throw std::out_of_range("quiz: option index " + std::to_string(index) + " is outside 0.."
                                + std::to_string(kOptionCount - 1));
    return index;
}

} // namespace quiz
