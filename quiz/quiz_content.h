// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_types.h"

#include <string_view>

namespace quiz {

// The fixed texts of the quiz and the screen order of its buttons. Every text
// is UTF-16 exactly as the learner sees it: line breaks are CR LF pairs and
// spaces inside a text belong to it.
class QuizContent
{
public:
    // Caption of button `index` of `group`.
    static std::u16string_view caption(GroupId group, OptionIndex index);
    // Screen row (0 = top) on which button `index` of `group` stands; rows
    // follow the captions' character order, indexes follow the answer key.
    static OptionIndex row(GroupId group, OptionIndex index);
    // Paragraph about the device of answer-key row `index`.
    static std::u16string_view explanation(OptionIndex index);

    static std::u16string_view rightHeading();
    static std::u16string_view wrongMessage();
    static std::u16string_view clearPrompt();
    // The exercise the program solves, shown in the output box at start.
    static std::u16string_view statement();

    static constexpr std::u16string_view lineBreak() { return u"\r\n"; }
};

} // namespace quiz
