// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_view.h"

#include "page_ids.h"
#include "quiz_content.h"
#include "quiz_types.h"

using emscripten::val;

namespace {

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

PageView::PageView(val document)
    : m_document(std::move(document))
    , m_text(element(pageId(PageControl::Text)))
    , m_list(element(pageId(PageControl::List)))
    , m_announcer(element(pageId(PageControl::Announcer)))
{ }

val PageView::element(const std::string &id) const
{
    return m_document.call<val>("getElementById", id);
}

void PageView::uncheckOption(quiz::GroupId group, quiz::OptionIndex index)
{
    // Setting the state from script fires no click.
    element(optionId(group, index)).set("checked", false);
}

void PageView::setOutputText(std::u16string_view text)
{
    // Nothing selected; the box keeps its scroll position (see scrollToTop).
    m_text.set("value", val(std::u16string(text)));
    m_text.call<void>("setSelectionRange", 0, 0);
}

std::u16string PageView::outputText() const
{
    return withCrLf(m_text["value"].as<std::u16string>());
}

std::u16string PageView::explanation(quiz::OptionIndex index) const
{
    // The text as written: an option's `text` collapses the paragraphs' spaces.
    return m_list["options"][quiz::checkedIndex(index)]["textContent"].as<std::u16string>();
}

void PageView::scrollToTop()
{
    m_text.set("scrollTop", 0);
}

void PageView::announce(std::u16string_view text)
{
    // Emptied first, so that the same words twice are still a change to say.
    m_announcer.set("textContent", val(""));
    m_announcer.set("textContent", val(std::u16string(text)));
}

std::u16string PageView::firstOutputLine() const
{
    const std::u16string text = m_text["value"].as<std::u16string>();
    return text.substr(0, text.find(u'\n'));
}
