// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_view.h"

#include "form_design.h"
#include "quiz_content.h"
#include "quiz_types.h"

#include <emscripten/emscripten.h>

using quiz::ControlRef;
using quiz::FormDesign;

namespace {

// The names the page gives its controls: the design's, worked out once.
const std::string &boxId()
{
    static const std::string id = FormDesign::controlName({ControlRef::Kind::Text, 0, 0});
    return id;
}

const std::string &listId()
{
    static const std::string id = FormDesign::controlName({ControlRef::Kind::List, 0, 0});
    return id;
}

// The page's side: plain functions on the controls, found by id, with the
// texts passed as UTF-16 in the core's memory (read and written by the
// loader's pageString and pageWriteString, web/core_loader.js).
EM_JS(void, pageUncheck, (const char *id),
      { document.getElementById(UTF8ToString(id)).checked = false; });

// Sets a text control's value, nothing selected.
EM_JS(void, pageSetValue, (const char *id, const char16_t *text, int length), {
    var box = document.getElementById(UTF8ToString(id));
    box.value = pageString(text, length);
    box.setSelectionRange(0, 0);
});

EM_JS(void, pageSetText, (const char *id, const char16_t *text, int length),
      { document.getElementById(UTF8ToString(id)).textContent = pageString(text, length); });

// At the next frame, which lays the box's new text out anyway: a scroll now
// would lay out the form as the picks left it, only for the new text to be
// laid out again.
EM_JS(void, pageScrollToTop, (const char *id), {
    var box = document.getElementById(UTF8ToString(id));
    requestAnimationFrame(function() { box.scrollTop = 0; });
});

// A text control's value (`option` < 0) or its list item's text: the whole
// length, and the text itself when it is shorter than `capacity`.
EM_JS(int, pageReadText, (const char *id, int option, char16_t *buffer, int capacity), {
    var element = document.getElementById(UTF8ToString(id));
    var text = option < 0 ? element.value : element.options[option].textContent;
    if (text.length < capacity)
        pageWriteString(text, buffer);
    return text.length;
});

std::u16string readText(const std::string &id, int option = -1)
{
    std::u16string text(1024, u'\0');
    const int length = pageReadText(id.c_str(), option, text.data(), int(text.size()));
    if (length >= int(text.size())) {
        text.resize(std::size_t(length) + 1);
        pageReadText(id.c_str(), option, text.data(), int(text.size()));
    }
    text.resize(std::size_t(length));
    return text;
}

// The page holds its text with LF line breaks; the quiz speaks CR LF.
std::u16string withCrLf(const std::u16string &text)
{
    std::u16string result;
    result.reserve(text.size() + text.size() / 32);
    for (const char16_t c : text) {
        if (c == u'\n')
            result += quiz::QuizContent::lineBreak();
        else
            result += c;
    }
    return result;
}

} // namespace

void PageView::uncheckOption(quiz::GroupId group, quiz::OptionIndex index)
{
    // Setting the state from script fires no click.
    pageUncheck(FormDesign::controlName({ControlRef::Kind::Option, quiz::groupSlot(group), index})
                        .c_str());
}

void PageView::setOutputText(std::u16string_view text)
{
    m_text = std::u16string(text);
}

std::u16string PageView::outputText() const
{
    return m_text ? *m_text : withCrLf(readText(boxId()));
}

void PageView::show()
{
    if (!m_text)
        return;
    // Nothing selected; the box keeps its scroll position (see scrollToTop).
    pageSetValue(boxId().c_str(), m_text->data(), int(m_text->size()));
    m_text.reset();
}

std::u16string PageView::explanation(quiz::OptionIndex index) const
{
    // The text as written: an option's `text` collapses the paragraphs' spaces.
    return readText(listId(), quiz::checkedIndex(index));
}

void PageView::scrollToTop()
{
    pageScrollToTop(boxId().c_str());
}

void PageView::announce(std::u16string_view text)
{
    std::u16string message(text);
    if (m_marked)
        message += u'\u00A0';
    m_marked = !m_marked;
    pageSetText(std::string(FormDesign::announcerName).c_str(), message.data(),
                int(message.size()));
}
