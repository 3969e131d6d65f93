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
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

using quiz::ControlRef;
using quiz::FormDesign;
using quiz::OptionIndex;
using quiz::QuizContent;
using Kind = quiz::ControlRef::Kind;

namespace {

// What the page says, where its verdicts appear, when the quiz cannot run.
constexpr std::u16string_view kNeedsScripts
        = u"Тестът работи с JavaScript, а той е изключен в този браузър. "
          u"Включете JavaScript и отворете страницата отново.";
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

std::string colour(const quiz::Rgb &rgb)
{
    return "[" + std::to_string(rgb.red) + "," + std::to_string(rgb.green) + ","
           + std::to_string(rgb.blue) + "]";
}

std::string box(const quiz::PixelBox &b)
{
    return "[" + std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.width)
           + "," + std::to_string(b.height) + "]";
}

std::string box(const quiz::Twips &twips)
{
    return box(quiz::toPixels(twips));
}

std::string name(const ControlRef &control)
{
    return str(std::string_view(FormDesign::controlName(control)));
}

std::string field(std::string_view key, const std::string &value)
{
    return str(key) + ":" + value;
}

std::string number(int value)
{
    return std::to_string(value);
}

std::string frame(int slot)
{
    const quiz::FrameDesign &design = FormDesign::frames[std::size_t(slot)];
    const quiz::GroupId group = quiz::groupAt(slot);
    const quiz::PixelBox frameBox = quiz::toPixels(design.geometry);
    std::string options;
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index) {
        quiz::PixelBox option = quiz::toPixels(FormDesign::optionGeometry(group, index));
        option.left += frameBox.left;
        option.top += frameBox.top;
        options += std::string(index ? "," : "") + "{"
                   + field("name", name({Kind::Option, slot, index})) + ","
                   + field("index", number(index)) + ","
                   + field("row", number(QuizContent::row(group, index))) + ","
                   + field("tabIndex", number(design.optionTabIndex[std::size_t(index)])) + ","
                   + field("caption", str(QuizContent::caption(group, index))) + ","
                   + field("box", box(option)) + "}";
    }
    return "{" + field("name", name({Kind::Frame, slot, 0})) + ","
           + field("array", str(std::string_view(FormDesign::arrayName(Kind::Option, slot)))) + ","
           + field("group", number(int(group))) + "," + field("caption", str(design.caption)) + ","
           + field("paddedCaption", str(FormDesign::paddedCaption(slot))) + ","
           + field("tabIndex", number(design.tabIndex)) + ","
           + field("optionColour", colour(design.optionColour)) + ","
           + field("box", box(frameBox)) + "," + field("options", "[" + options + "]") + "}";
}

std::string command(int index)
{
    const quiz::CommandDesign &design = FormDesign::commands[std::size_t(index)];
    return "{" + field("name", name({Kind::Command, 0, index})) + ","
           + field("index", number(index)) + "," + field("caption", str(design.caption)) + ","
           + field("colour", colour(design.colour)) + "," + field("tabIndex", number(design.tabIndex))
           + "," + field("box", box(design.geometry)) + "}";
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
    std::string frames;
    for (int slot = 0; slot < quiz::kGroupCount; ++slot)
        frames += (slot ? "," : "") + frame(slot);
    std::string commands;
    for (int index = 0; index < int(FormDesign::commands.size()); ++index)
        commands += (index ? "," : "") + command(index);
    std::string explanations;
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
        explanations += (index ? "," : "") + str(QuizContent::explanation(index));
    // A CSS pixel is 1/96 inch, a point 1/72.
    const int fontPixels = FormDesign::fontPointSize * 96 / 72;

    return "{\n" + field("title", str(FormDesign::title)) + ",\n"
           + field("characters", str(characters())) + ",\n"
           + field("needsScripts", str(kNeedsScripts)) + ",\n"
           + field("cannotStart", str(kCannotStart)) + ",\n"
           + field("form", "{" + field("name", str(FormDesign::formName)) + ","
                                   + field("colour", colour(FormDesign::windowColour)) + ","
                                   + field("fontFamily", str(FormDesign::fontFamily)) + ","
                                   + field("fontWeight", number(FormDesign::fontWeight)) + ","
                                   + field("fontPixels", number(fontPixels)) + ","
                                   + field("box", box(FormDesign::clientArea)) + "}")
           + ",\n"
           + field("label", "{" + field("name", name({Kind::Label, 0, 0})) + ","
                                    + field("text", str(FormDesign::labelText)) + ","
                                    + field("colour", colour(FormDesign::labelColour)) + ","
                                    + field("tabIndex", number(FormDesign::labelTabIndex)) + ","
                                    + field("box", box(FormDesign::labelGeometry)) + "}")
           + ",\n"
           + field("text", "{" + field("name", name({Kind::Text, 0, 0})) + ","
                                   + field("accessibleName", str(FormDesign::textName)) + ","
                                   + field("statement", str(QuizContent::statement())) + ","
                                   + field("tabIndex", number(FormDesign::textTabIndex)) + ","
                                   + field("box", box(FormDesign::textGeometry)) + "}")
           + ",\n" + field("frames", "[" + frames + "]") + ",\n"
           + field("commands", "[" + commands + "]") + ",\n"
           + field("list", "{" + field("name", name({Kind::List, 0, 0})) + ","
                                   + field("tabIndex", number(FormDesign::listTabIndex)) + ","
                                   + field("box", box(FormDesign::listGeometry)) + ","
                                   + field("explanations", "[" + explanations + "]") + "}")
           + ",\n"
           + field("announcer", "{" + field("name", str(FormDesign::announcerName)) + "}")
           + "\n}\n";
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
