// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_types.h"

namespace quiz {

class QuizView;

// The learner's three picks, one per group, as control-array indexes.
// kNoPick stands for a group not clicked since start or the last clear.
struct QuizState
{
    OptionIndex Choice1 = kNoPick; // first parameter
    OptionIndex Choice2 = kNoPick; // hardware
    OptionIndex Choice3 = kNoPick; // second parameter

    friend bool operator==(const QuizState &a, const QuizState &b)
    {
        return a.Choice1 == b.Choice1 && a.Choice2 == b.Choice2 && a.Choice3 == b.Choice3;
    }
};

// Stores a click on button `index` of `group`; touches nothing else.
void select(QuizState &state, GroupId group, OptionIndex index);

// Forgets all picks and unchecks all 18 buttons; leaves the output box alone.
void clear(QuizState &state, QuizView &view);

// Writes the verdict on the picks into the output box: the heading, CR LF and
// the row's explanation when all three groups hold the same pick, otherwise the
// wrong-answer message.
void judge(const QuizState &state, QuizView &view);

// A press on command button `command`, the same on every face of the quiz:
// the box is scrolled to its top; CheckCommand judges the picks, ClearCommand
// clears them and writes the prompt; then the view announces the first line
// of the box (the verdict's heading or message, or the prompt), while the
// learner stays on the button. Any other number is no command and does nothing.
void press(QuizState &state, int command, QuizView &view);

} // namespace quiz
