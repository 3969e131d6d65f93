// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window's design tables and the quiz content as data, for the web
// page's templates to lay out, so that the page shows the very names, texts,
// colours and boxes of the window:
//   page_generator OUTPUT.json
// Boxes are [left, top, width, height] in CSS pixels, an option button's from
// the window's corner; colours are [red, green, blue].
#include "form_design.h"
#include "quiz_content.h"
#include "text_encoding.h"

#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using quiz::ControlRef;
using quiz::FormDesign;
using quiz::OptionIndex;
using quiz::QuizContent;
using Kind = quiz::ControlRef::Kind;

namespace {

// What the page says, where its verdicts appear, when the quiz cannot run:
// without its scripts (switched off, or a copy of the page that lost them)
// and with a core that does not start.
constexpr std::u16string_view kNeedsScripts
        = u"Тестът работи с JavaScript, а тук той не се изпълнява: изключен е в браузъра "
          u"или това е копие на страницата без скриптовете. "
          u"Включете JavaScript или отворете в браузъра самия файл на теста.";
constexpr std::u16string_view kCannotStart = u"Тестът не можа да започне в този браузър. "
                                             u"Отворете страницата отново или в друг браузър.";

// A JSON string: the text in UTF-8, with what JSON asks escaped.
std::string str(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr std::string_view hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[std::size_t(c >> 4)];
            out += hex[std::size_t(c & 0xF)];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string str(std::u16string_view text)
{
    return str(std::string_view(quiz::toUtf8(text)));
}

using Field = std::pair<std::string_view, std::string>;

// A JSON object of the fields, in their order.
std::string object(std::initializer_list<Field> fields)
{
    std::string out;
    for (const Field &f : fields)
        out += (out.empty() ? "{" : ",") + str(f.first) + ":" + f.second;
    return out + "}";
}

std::string array(const std::vector<std::string> &items)
{
    std::string out;
    for (const std::string &item : items)
        out += (out.empty() ? "[" : ",") + item;
    return out.empty() ? "[]" : out + "]";
}

std::string number(int value)
{
    return std::to_string(value);
}

std::string colour(const quiz::Rgb &rgb)
{
    return array({number(rgb.red), number(rgb.green), number(rgb.blue)});
}

std::string box(const quiz::PixelBox &b)
{
    return array({number(b.left), number(b.top), number(b.width), number(b.height)});
}

std::string box(const quiz::Twips &twips)
{
    return box(quiz::toPixels(twips));
}

std::string name(const ControlRef &control)
{
    return str(std::string_view(FormDesign::controlName(control)));
}

std::string frame(int slot)
{
    const quiz::FrameDesign &design = FormDesign::frames[std::size_t(slot)];
    const quiz::GroupId group = quiz::groupAt(slot);
    const quiz::PixelBox frameBox = quiz::toPixels(design.geometry);
    std::vector<std::string> options;
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index) {
        quiz::PixelBox option = quiz::toPixels(FormDesign::optionGeometry(group, index));
        option.left += frameBox.left;
        option.top += frameBox.top;
        options.push_back(object({{"name", name({Kind::Option, slot, index})},
                                  {"index", number(index)},
                                  {"row", number(QuizContent::row(group, index))},
                                  {"tabIndex", number(design.optionTabIndex[std::size_t(index)])},
                                  {"caption", str(QuizContent::caption(group, index))},
                                  {"box", box(option)}}));
    }
    return object({{"name", name({Kind::Frame, slot, 0})},
                   {"array", str(std::string_view(FormDesign::arrayName(Kind::Option, slot)))},
                   {"group", number(int(group))},
                   {"caption", str(design.caption)},
                   {"paddedCaption", str(FormDesign::paddedCaption(slot))},
                   {"tabIndex", number(design.tabIndex)},
                   {"optionColour", colour(design.optionColour)},
                   {"box", box(frameBox)},
                   {"options", array(options)}});
}

std::string command(int index)
{
    const quiz::CommandDesign &design = FormDesign::commands[std::size_t(index)];
    return object({{"name", name({Kind::Command, 0, index})},
                   {"index", number(index)},
                   {"caption", str(design.caption)},
                   {"colour", colour(design.colour)},
                   {"tabIndex", number(design.tabIndex)},
                   {"box", box(design.geometry)}});
}

// Every character the page can show, for the font's subset.
std::u16string characters()
{
    std::u16string all = FormDesign::caption(u"") + std::u16string(FormDesign::labelText);
    for (int slot = 0; slot < quiz::kGroupCount; ++slot) {
        all += FormDesign::frames[std::size_t(slot)].caption;
        for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
            all += QuizContent::caption(quiz::groupAt(slot), index);
    }
    for (const quiz::CommandDesign &design : FormDesign::commands)
        all += design.caption;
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

std::string design()
{
    std::vector<std::string> frames;
    frames.reserve(quiz::kGroupCount);
    for (int slot = 0; slot < quiz::kGroupCount; ++slot)
        frames.push_back(frame(slot));
    std::vector<std::string> commands;
    commands.reserve(FormDesign::commands.size());
    for (int index = 0; index < int(FormDesign::commands.size()); ++index)
        commands.push_back(command(index));
    std::vector<std::string> explanations;
    explanations.reserve(quiz::kOptionCount);
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
        explanations.push_back(str(QuizContent::explanation(index)));
    // A CSS pixel is 1/96 inch, a point 1/72.
    const int fontPixels = FormDesign::fontPointSize * 96 / 72;

    return object({{"title", str(FormDesign::title)},
                   {"characters", str(characters())},
                   {"needsScripts", str(kNeedsScripts)},
                   {"cannotStart", str(kCannotStart)},
                   {"form", object({{"name", str(FormDesign::formName)},
                                    {"colour", colour(FormDesign::windowColour)},
                                    {"fontFamily", str(FormDesign::fontFamily)},
                                    {"fontWeight", number(FormDesign::fontWeight)},
                                    {"fontPixels", number(fontPixels)},
                                    {"box", box(FormDesign::clientArea)}})},
                   {"label", object({{"name", name({Kind::Label, 0, 0})},
                                     {"text", str(FormDesign::labelText)},
                                     {"colour", colour(FormDesign::labelColour)},
                                     {"tabIndex", number(FormDesign::labelTabIndex)},
                                     {"box", box(FormDesign::labelGeometry)}})},
                   {"text", object({{"name", name({Kind::Text, 0, 0})},
                                    {"accessibleName", str(FormDesign::textName)},
                                    {"statement", str(QuizContent::statement())},
                                    {"tabIndex", number(FormDesign::textTabIndex)},
                                    {"box", box(FormDesign::textGeometry)}})},
                   {"frames", array(frames)},
                   {"commands", array(commands)},
                   {"list", object({{"name", name({Kind::List, 0, 0})},
                                    {"tabIndex", number(FormDesign::listTabIndex)},
                                    {"box", box(FormDesign::listGeometry)},
                                    {"explanations", array(explanations)}})},
                   {"announcer", object({{"name", str(FormDesign::announcerName)}})}})
           + "\n";
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: page_generator OUTPUT.json\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << design();
    file.close();
    if (!file) {
        std::cerr << "page_generator: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
