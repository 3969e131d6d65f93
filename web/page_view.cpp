// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_view.h"

#include "quiz_content.h"
#include "quiz_types.h"

#include <emscripten/emscripten.h>

namespace {

// The page's side: plain functions on the controls that the page's script
// hands over as the core starts (Module.page: the box, the hidden list, the
// live region, and the option buttons by group and index), with the texts
// passed as UTF-16 in the core's memory (read and written by the loader's
// pageString and pageWriteString, web/core_loader.js).
EM_JS(void, pageUncheck, (int group, int index),
      { Module.page.options[group][index].checked = false; });

// Sets the box's text, nothing selected.
EM_JS(void, pageSetValue, (const char16_t *text, int length), {
    var box = Module.page.box;
    box.value = pageString(text, length);
    box.setSelectionRange(0, 0);
});

EM_JS(void, pageAnnounce, (const char16_t *text, int length),
      { Module.page.announcer.textContent = pageString(text, length); });

// At the next frame, which lays the box's new text out anyway: a scroll now
// would lay out the form as the picks left it, only for the new text to be
// laid out again.
EM_JS(void, pageScrollToTop, (), {
    var box = Module.page.box;
    requestAnimationFrame(function() { box.scrollTop = 0; });
});

// The box's text (`option` < 0) or a list item's: the whole length, and the
// text itself when it is shorter than `capacity`.
EM_JS(int, pageReadText, (int option, char16_t *buffer, int capacity), {
    var text = option < 0 ? Module.page.box.value : Module.page.list.options[option].textContent;
    if (text.length < capacity)
        pageWriteString(text, buffer);
    return text.length;
});

// The box's text (`option` < 0) or list item `option`'s: its length first,
// then the text into a string of that length.
std::u16string readText(int option = -1)
{
    std::u16string text(std::size_t(pageReadText(option, nullptr, 0)), u'\0');
    pageReadText(option, text.data(), int(text.size()) + 1);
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
    pageUncheck(int(group), index);
}

void PageView::setOutputText(std::u16string_view text)
{
    m_text = std::u16string(text);
}

std::u16string PageView::outputText() const
{
    return m_text ? *m_text : withCrLf(readText());
}

void PageView::show()
{
    if (!m_text)
        return;
    // Nothing selected; the box keeps its scroll position (see scrollToTop).
    pageSetValue(m_text->data(), int(m_text->size()));
    m_text.reset();
}

std::u16string PageView::explanation(quiz::OptionIndex index) const
{
    // The text as written: an option's `text` collapses the paragraphs' spaces.
    return readText(quiz::checkedIndex(index));
}

void PageView::scrollToTop()
{
    pageScrollToTop();
}

void PageView::announce(std::u16string_view text)
{
    std::u16string message(text);
    if (m_marked)
        message += u'\u00A0';
    m_marked = !m_marked;
    pageAnnounce(message.data(), int(message.size()));
}
