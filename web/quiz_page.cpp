// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_page.h"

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
    quiz::press(m_choices, index, m_view);
    m_view.show();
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
