// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_types.h"

#include <string>
#include <string_view>

namespace quiz {

// What the quiz logic needs from the window. Implementations decide how a
// failed operation ends the program; the logic itself reports nothing.
class QuizView
{
public:
    virtual ~QuizView() = default;

    // Unchecks the button; this must not count as a click on it.
    virtual void uncheckOption(GroupId group, OptionIndex index) = 0;
    // Replaces the whole text of the output box.
    virtual void setOutputText(std::u16string_view text) = 0;
    virtual std::u16string outputText() const = 0;
    // Item `index` of the window's explanation list.
    virtual std::u16string explanation(OptionIndex index) const = 0;
    // Shows the output box from its first line. Called before the text
    // changes, so that a view need not lay out the new text to scroll.
    virtual void scrollToTop() = 0;
    // Has a screen reader say `text` at once, leaving the keyboard focus
    // where it is; the same words twice are said twice.
    virtual void announce(std::u16string_view text) = 0;

protected:
    QuizView() = default;
    QuizView(const QuizView &) = default;
    QuizView &operator=(const QuizView &) = default;
};

} // namespace quiz
