// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_view.h"

#include <string>
#include <string_view>

// The quiz view on the page's own controls, found by the ids the page gives
// them: the option buttons' radio inputs, the output box and the hidden list.
class PageView final : public quiz::QuizView
{
public:
    void uncheckOption(quiz::GroupId group, quiz::OptionIndex index) override;
    void setOutputText(std::u16string_view text) override;
    std::u16string outputText() const override;
    std::u16string explanation(quiz::OptionIndex index) const override;

    // Scrolls the output box to its top. Done before a handler changes the
    // text, this takes no layout of the new text, which scrolling after each
    // change would force at once.
    void scrollToTop();
    // Has a screen reader say `text` without moving the focus.
    void announce(std::u16string_view text);
    // The first line of the output box, as the learner reads it.
    std::u16string firstOutputLine() const;

private:
    // Every other announcement ends in a no-break space, so that the same
    // words twice are still a new message to say.
    bool m_marked = false;
};
