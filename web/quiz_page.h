// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "page_view.h"
#include "quiz_logic.h"

// The quiz on the web page: the picks, and the handlers the page's controls
// call, as the window's are. It serves as the page's quiz for its whole life.
class QuizPage
{
public:
    // Runs the window's load step on the page: nothing picked or checked.
    QuizPage();

    // A click on option button `index` of group `group` (1..3).
    void select(int group, int index);
    // A press on push button `index`: 0 judges, 1 clears and prompts.
    void press(int index);

    const quiz::QuizState &choices() const { return m_choices; }

private:
    PageView m_view;
    quiz::QuizState m_choices;
};
