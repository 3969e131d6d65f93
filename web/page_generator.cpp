// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the web page's form from the window's design tables and the quiz
// content, so that the page shows the very texts, colours and boxes of the
// window:
//   page_generator OUTPUT_DIR PUBLISHER_URL
// OUTPUT_DIR receives title.txt (the page's title), design.css (where each
// control stands and its colours), form.html (the controls) and
// characters.txt (every character the page can show, for the font subset).
#include "form_design.h"
#include "page_ids.h"
#include "quiz_content.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

using quiz::FormDesign;
using quiz::GroupId;
using quiz::OptionIndex;
using quiz::QuizContent;

namespace {

// What the page says, where its verdicts appear, when the quiz cannot run.
constexpr std::u16string_view kNeedsScripts
        = u"Тестът работи с JavaScript, а той е изключен в този браузър. "
          u"Включете JavaScript и отворете страницата отново.";
constexpr std::u16string_view kCannotStart = u"Тестът не можа да започне в този браузър. "
                                             u"Отворете страницата отново или в друг браузър.";
constexpr const char *kNeedsScriptsId = "needs-scripts";

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The publisher's address as given to the build, in UTF-8 (an international
// domain may be written in its own letters), as UTF-16.
std::u16string fromUtf8(const std::string &text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + std::size_t(k) < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        i += std::size_t(length);
        if (c < 0x10000) {
            out += char16_t(c);
        } else {
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// Text for HTML content and attribute values.
std::string html(std::u16string_view text)
{
    std::string out;
    for (const char c : utf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string css(const quiz::Rgb &colour)
{
    return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + ","
           + std::to_string(colour.blue) + ")";
}

// Lengths in units of the browser's text size, so that the window grows with
// it; at the default size (16 CSS px, the design's 12 pt) each comes to the
// design's pixel count exactly.
std::string inTextSizes(int pixels, const char *unit)
{
    constexpr int kDefaultTextPixels = 16;
    std::string out = std::to_string(pixels / kDefaultTextPixels);
    if (const int sixteenths = pixels % kDefaultTextPixels) {
        std::string fraction = std::to_string(10000 + sixteenths * 625).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        out += "." + fraction;
    }
    return out + unit;
}

std::string rem(int pixels)
{
    return inTextSizes(pixels, "rem");
}

// The box's place and size; `offset` is where its container stands.
std::string boxRules(const quiz::Twips &twips, const quiz::PixelBox &offset = {0, 0, 0, 0})
{
    const quiz::PixelBox box = quiz::toPixels(twips);
    return "left:" + rem(offset.left + box.left) + ";top:" + rem(offset.top + box.top)
           + ";width:" + rem(box.width) + ";height:" + rem(box.height) + ";";
}

std::string rule(const std::string &id, const std::string &declarations)
{
    return "#" + id + "{" + declarations + "}\n";
}

std::string tabIndex(int index)
{
    return " data-tab-index=\"" + std::to_string(index) + "\"";
}

// The window's layout holds where it fits and a mouse points (or nothing
// does); elsewhere, and on paper, page.css lays the same controls out anew.
// Its condition is a custom media query, which assemble_page.py resolves.
void writeWindowMedia(std::ostream &out, const quiz::PixelBox &area)
{
    // A media query's em is the browser's text size, as rem is.
    const std::string fits = "screen and (min-width:" + inTextSizes(area.width, "em") + ")";
    out << "@custom-media --window " << fits << " and (pointer:fine)," << fits
        << " and (pointer:none);\n";
}

void writeDesign(std::ostream &out)
{
    const quiz::PixelBox area = quiz::toPixels(FormDesign::clientArea);
    // A CSS pixel is 1/96 inch, a point 1/72.
    const int fontPixels = FormDesign::fontPointSize * 96 / 72;
    out << rule(pageId(PageControl::Form),
                "background:" + css(FormDesign::windowColour)
                        + ";font:" + std::to_string(FormDesign::fontWeight) + " " + rem(fontPixels)
                        + " \"" + utf8(FormDesign::fontFamily) + "\",serif;");
    out << rule(pageId(PageControl::Label), "background:" + css(FormDesign::labelColour) + ";");
    for (int slot = 0; slot < quiz::kGroupCount; ++slot)
        out << rule(frameId(slot) + " label",
                    "background:" + css(FormDesign::frames[std::size_t(slot)].optionColour) + ";");
    for (int index = 0; index < int(FormDesign::commands.size()); ++index) {
        const quiz::CommandDesign &command = FormDesign::commands[std::size_t(index)];
        out << rule(commandId(index), "background:" + css(command.colour)
                                              + ";border-color:" + css(command.colour) + ";");
    }

    writeWindowMedia(out, area);
    out << "@media (--window){\n";
    out << rule(pageId(PageControl::Form),
                "width:" + rem(area.width) + ";height:" + rem(area.height) + ";");
    out << rule(pageId(PageControl::Label), boxRules(FormDesign::labelGeometry));
    for (int slot = 0; slot < quiz::kGroupCount; ++slot) {
        const quiz::FrameDesign &frame = FormDesign::frames[std::size_t(slot)];
        // Frames stand in the flow (their option buttons are placed in the
        // window), so margins put them where the design has them.
        const quiz::PixelBox box = quiz::toPixels(frame.geometry);
        out << rule(frameId(slot), "margin-left:" + rem(box.left) + ";margin-top:" + rem(box.top)
                                           + ";width:" + rem(box.width)
                                           + ";height:" + rem(box.height) + ";");
        const auto group = GroupId(slot + 1);
        for (OptionIndex index = 0; index < quiz::kOptionCount; ++index) {
            // Rows overlap by a few pixels; each stands above the one below it,
            // which loses only the empty strip above its letters.
            const int row = QuizContent::row(group, index);
            out << rule("box-" + optionId(group, index),
                        boxRules(FormDesign::optionGeometry(group, index), box)
                                + "z-index:" + std::to_string(quiz::kOptionCount - row) + ";");
        }
    }
    for (int index = 0; index < int(FormDesign::commands.size()); ++index)
        out << rule(commandId(index), boxRules(FormDesign::commands[std::size_t(index)].geometry));
    out << rule(pageId(PageControl::Text) + ",#" + kNeedsScriptsId,
                boxRules(FormDesign::textGeometry));
    out << rule(pageId(PageControl::List), boxRules(FormDesign::listGeometry));
    out << "}\n";
}

void writeForm(std::ostream &out)
{
    out << "<div id=\"" << pageId(PageControl::Form) << "\">\n";
    out << "<h1 id=\"" << pageId(PageControl::Label) << "\"" << tabIndex(FormDesign::labelTabIndex)
        << ">" << html(FormDesign::labelText) << "</h1>\n";
    // The output box comes first of the controls, as in the tab order, so
    // that Tab from the browser's own bar comes into the page there. The
    // controls come switched off: the page's script switches them on once
    // the quiz runs, so that a page without it never looks alive. The box's
    // role is spelt out so that every browser reports it read-only when the
    // script lets it take a caret (Firefox reads aria-readonly only then).
    out << "<textarea id=\"" << pageId(PageControl::Text) << "\""
        << tabIndex(FormDesign::textTabIndex)
        << " readonly role=\"textbox\" aria-multiline=\"true\" aria-readonly=\"true\" aria-label=\""
        << html(FormDesign::textName) << "\" data-cannot-start=\"" << html(kCannotStart) << "\">"
        << html(QuizContent::statement()) << "</textarea>\n";
    out << "<noscript id=\"" << kNeedsScriptsId << "\">" << html(kNeedsScripts) << "</noscript>\n";
    for (int slot = 0; slot < quiz::kGroupCount; ++slot) {
        const quiz::FrameDesign &frame = FormDesign::frames[std::size_t(slot)];
        const auto group = GroupId(slot + 1);
        // The group's name is the caption's words; the spaces only centre it.
        out << "<fieldset id=\"" << frameId(slot) << "\"" << tabIndex(frame.tabIndex)
            << " aria-label=\"" << html(frame.caption) << "\"><legend aria-hidden=\"true\">"
            << html(FormDesign::paddedCaption(slot)) << "</legend>\n";
        // Top to bottom, as a screen reader reads them and the arrows go round.
        for (OptionIndex row = 0; row < quiz::kOptionCount; ++row) {
            for (OptionIndex index = 0; index < quiz::kOptionCount; ++index) {
                if (QuizContent::row(group, index) != row)
                    continue;
                const std::string id = optionId(group, index);
                out << "<label id=\"box-" << id << "\"><input type=\"radio\" name=\"Option"
                    << slot + 1 << "\" id=\"" << id << "\" data-group=\"" << slot + 1
                    << "\" data-index=\"" << index << "\""
                    << tabIndex(frame.optionTabIndex[std::size_t(index)]) << " disabled>"
                    << html(QuizContent::caption(group, index)) << "</label>\n";
            }
        }
        out << "</fieldset>\n";
    }
    for (int index = 0; index < int(FormDesign::commands.size()); ++index) {
        const quiz::CommandDesign &command = FormDesign::commands[std::size_t(index)];
        out << "<button type=\"button\" id=\"" << commandId(index) << "\" data-command=\"" << index
            << "\"" << tabIndex(command.tabIndex) << " disabled>" << html(command.caption)
            << "</button>\n";
    }
    // The explanations live in a list that is never shown, as in the design.
    out << "<select id=\"" << pageId(PageControl::List) << "\""
        << tabIndex(FormDesign::listTabIndex) << " hidden>";
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
        out << "<option>" << html(QuizContent::explanation(index)) << "</option>";
    out << "</select>\n";
    out << "<div id=\"" << pageId(PageControl::Announcer) << "\" aria-live=\"polite\"></div>\n";
    out << "</div>\n";
}

std::u16string characters()
{
    std::u16string all = FormDesign::caption(u"") + std::u16string(FormDesign::labelText);
    for (int slot = 0; slot < quiz::kGroupCount; ++slot) {
        all += FormDesign::frames[std::size_t(slot)].caption;
        for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
            all += QuizContent::caption(GroupId(slot + 1), index);
    }
    for (const quiz::CommandDesign &command : FormDesign::commands)
        all += command.caption;
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
        all += QuizContent::explanation(index);
    all += QuizContent::statement();
    all += QuizContent::rightHeading();
    all += QuizContent::wrongMessage();
    all += QuizContent::clearPrompt();
    all += kNeedsScripts;
    all += kCannotStart;
    return all + u" ";
}

bool write(const std::string &path, const std::string &text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) {
        std::cerr << "page_generator: cannot write " << path << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::cerr << "usage: page_generator OUTPUT_DIR PUBLISHER_URL\n";
        return 2;
    }
    const std::string dir = argv[1];
    const std::string url = argv[2];
    std::ostringstream design;
    std::ostringstream form;
    writeDesign(design);
    writeForm(form);
    const bool written = write(dir + "/title.txt", html(FormDesign::caption(fromUtf8(url))))
                         && write(dir + "/design.css", design.str())
                         && write(dir + "/form.html", form.str())
                         && write(dir + "/characters.txt", utf8(characters()));
    return written ? 0 : 1;
}
