// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_view.h"

#include <optional>
#include <string>
#include <string_view>

// The quiz view on the page's own controls, as the page's script hands them
// over: the option buttons' radio inputs, the output box, the hidden list and
// the live region.
class PageView final : public quiz::QuizView
{
public:
    void uncheckOption(quiz::GroupId group, quiz::OptionIndex index) override;
    void setOutputText(std::u16string_view text) override;
    std::u16string outputText() const override;
    std::u16string explanation(quiz::OptionIndex index) const override;

    void scrollToTop() override;
    void announce(std::u16string_view text) override;

    // Writes the box's text, as a press left it, to the page: once a press,
    // whatever the quiz set and read back meanwhile.
    void show();

private:
    // The box's text as the quiz last set it, until show() writes it.
    std::optional<std::u16string> m_text;
    // Every other announcement ends in a no-break space, so that the same
    // words twice are still a new message to say.
    bool m_marked = false;
};
