// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_page.h"

#include "form_design.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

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

// The page's focus, by the ids the page gives its controls (the design's
// names): the focused control's id, cut to `capacity` with its terminator,
// and its whole length.
EM_JS(int, pageFocusedId, (char *buffer, int capacity), {
    var id = document.activeElement ? document.activeElement.id : "";
    stringToUTF8(id, buffer, capacity);
    return lengthBytesUTF8(id);
});

EM_JS(void, pageFocus, (const char *id), { document.getElementById(UTF8ToString(id)).focus(); });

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

// Tab (Shift+Tab when `backwards`) from the focused control, as the design's
// tab order has it: 1 once the focus has moved, 0 past either end of the
// order or away from the form, where the key is the browser's.
EMSCRIPTEN_KEEPALIVE int quizTab(int backwards)
{
    std::string id(32, '\0'); // the design's names are short
    const int length = pageFocusedId(id.data(), int(id.size()));
    id.resize(std::size_t(std::clamp(length, 0, int(id.size()) - 1)));
    for (const quiz::ControlRef &control : quiz::FormDesign::focusOrder()) {
        if (quiz::FormDesign::controlName(control) != id)
            continue;
        const auto next = quiz::FormDesign::tabStep(control, backwards != 0);
        if (next)
            pageFocus(quiz::FormDesign::controlName(*next).c_str());
        return next ? 1 : 0;
    }
    return 0;
}

// The option button of `group` (1..3) that an arrow key reaches from button
// `index`, `step` rows down the frame (up when negative), round its ends.
EMSCRIPTEN_KEEPALIVE int quizArrowStep(int group, int index, int step)
{
    return quiz::FormDesign::arrowStep(quiz::GroupId(group), quiz::OptionIndex(index), step);
}
}
