// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_page.h"

#include "form_design.h"
#include "quiz_content.h"

#include <emscripten/emscripten.h>

QuizPage::QuizPage()
{
    quiz::clear(m_choices, m_view);
}

void QuizPage::select(int group, int index)
{
    quiz::select(m_choices, quiz::GroupId(group), quiz::OptionIndex(index));
}

void QuizPage::press(int index)
{
    if (index != quiz::CheckCommand && index != quiz::ClearCommand)
        return;
    // Every text the buttons write is read from its top.
    m_view.scrollToTop();
    switch (index) {
    case quiz::CheckCommand:
        quiz::judge(m_choices, m_view);
        break;
    case quiz::ClearCommand:
        quiz::clear(m_choices, m_view);
        m_view.setOutputText(quiz::QuizContent::clearPrompt());
        break;
    }
    // The learner stays on the button; a screen reader says what the box now
    // begins with: the verdict or the prompt.
    m_view.announce(m_view.firstOutputLine());
}

namespace {

QuizPage &quizPage()
{
    static QuizPage page;
    return page;
}

} // namespace

// What the page's script calls: plain functions, which need no glue of
// their own in the core.
extern "C" {

EMSCRIPTEN_KEEPALIVE void quizStart()
{
    quizPage();
}

EMSCRIPTEN_KEEPALIVE void quizSelect(int group, int index)
{
    quizPage().select(group, index);
}

EMSCRIPTEN_KEEPALIVE void quizPress(int index)
{
    quizPage().press(index);
}
}
