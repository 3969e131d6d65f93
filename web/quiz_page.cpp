// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_page.h"

#include "form_design.h"
#include "quiz_content.h"

#include <emscripten/bind.h>

QuizPage::QuizPage()
    : m_view(emscripten::val::global("document"))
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

EMSCRIPTEN_BINDINGS(quiz_page)
{
    emscripten::class_<QuizPage>("QuizPage")
            .constructor<>()
            .function("select", &QuizPage::select)
            .function("press", &QuizPage::press);
}
