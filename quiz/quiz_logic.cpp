// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_logic.h"

#include "quiz_content.h"
#include "quiz_view.h"

#include <string>
#include <string_view>

namespace quiz {

// Keeps the quiz's picks and turns button presses into what the learner sees. A click reaches
// select, which stores an index in the state; a command reaches press, which scrolls first, then
// runs judge or clear, and last reads the box back to announce its first line. The window is
// touched only through the view, and the caller's QuizState is the memory between calls.
void select(QuizState &state, GroupId group, OptionIndex index)
{
    checkedIndex(index);
    switch (checkedGroup(group)) {
    case GroupId::Option1:
        state.Choice1 = index;
        break;
    case GroupId::Option2:
        state.Choice2 = index;
        break;
    case GroupId::Option3:
        state.Choice3 = index;
        break;
    }
}

void clear(QuizState &state, QuizView &view)
{
    state.Choice1 = kNoPick;
    state.Choice2 = kNoPick;
    state.Choice3 = kNoPick;
    for (OptionIndex i = 0; i < kOptionCount; ++i) {
        view.uncheckOption(GroupId::Option1, i);
        view.uncheckOption(GroupId::Option2, i);
        view.uncheckOption(GroupId::Option3, i);
    }
}

void judge(const QuizState &state, QuizView &view)
{
    // Both comparisons are made before they are combined; a missing pick in
    // the first group makes the triple wrong even when all three are missing.
    const bool sameAsHardware = state.Choice1 == state.Choice2;
    const bool sameAsSecond = state.Choice1 == state.Choice3;
    const bool picked = state.Choice1 != kNoPick;
    if (picked && sameAsHardware && sameAsSecond) {
        std::u16string heading(QuizContent::rightHeading());
        heading += QuizContent::lineBreak();
        view.setOutputText(heading);
        // The heading is read back from the box, so the paragraph lands after its CR LF only if
        // outputText returns what setOutputText was given.
        std::u16string text = view.outputText();
        text += view.explanation(state.Choice1);
        view.setOutputText(text);
    } else {
        view.setOutputText(QuizContent::wrongMessage());
    }
}

void press(QuizState &state, int command, QuizView &view)
{
    if (command != CheckCommand && command != ClearCommand)
        return;
    view.scrollToTop();
    if (command == CheckCommand) {
        judge(state, view);
    } else {
        clear(state, view);
        view.setOutputText(QuizContent::clearPrompt());
    }
    const std::u16string text = view.outputText();
    // Without a line break find gives npos, and substr then keeps the whole text.
    view.announce(std::u16string_view(text).substr(0, text.find(QuizContent::lineBreak())));
}

} // namespace quiz
