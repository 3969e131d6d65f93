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

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

using quiz::ControlRef;
using quiz::FormDesign;
using quiz::OptionIndex;
using quiz::QuizContent;
using Kind = quiz::ControlRef::Kind;
// Fields stay in the order written here.
using Json = nlohmann::ordered_json;

// The design's own types, as the page's data has them.
namespace quiz {

void to_json(Json &json, const Rgb &rgb)
{
    json = Json::array({rgb.red, rgb.green, rgb.blue});
}

void to_json(Json &json, const PixelBox &box)
{
    json = Json::array({box.left, box.top, box.width, box.height});
}

void to_json(Json &json, const Twips &twips)
{
    json = toPixels(twips);
}

} // namespace quiz

namespace {

// What the page says, where its verdicts appear, when the quiz cannot run:
// without its scripts (switched off, forbidden by the policy of the site that
// serves the page, or a copy of the page that lost them) and with a core that
// does not start.
constexpr std::u16string_view kNeedsScripts
        = u"Тестът работи с JavaScript, а тук той не се изпълнява: изключен е в браузъра, "
          u"сайтът не го допуска с политиката си за сигурност (Content-Security-Policy) "
          u"или това е копие на страницата без скриптовете. "
          u"Включете JavaScript или запишете самия файл на теста на компютъра си "
          u"и го отворете в браузъра.";
constexpr std::u16string_view kCannotStart = u"Тестът не можа да започне в този браузър. "
                                             u"Отворете страницата отново или в друг браузър.";

// The names of the page's own elements, which the window has no control for:
// the notice above, and the row around each option button (its button and
// caption, which the window draws as one control).
constexpr std::string_view kNoticeName = "needs-scripts";
constexpr std::string_view kRowPrefix = "box-";

std::string utf8(std::u16string_view text)
{
    return quiz::toUtf8(text);
}

std::string name(const ControlRef &control)
{
    return FormDesign::controlName(control);
}

// Where Tab and Shift+Tab take the focus from `control`, as the design's tab
// order has it: the ids of the controls reached, and none past either end of
// the order, where the keys are the browser's.
Json tabSteps(const ControlRef &control)
{
    Json steps = Json::object();
    for (const auto &[key, backwards] :
         {std::pair{"tabNext", false}, std::pair{"tabPrevious", true}}) {
        if (const auto reached = FormDesign::tabStep(control, backwards))
            steps[key] = name(*reached);
    }
    return steps;
}

Json frame(int slot)
{
    const quiz::FrameDesign &design = FormDesign::frames[std::size_t(slot)];
    const quiz::GroupId group = quiz::groupAt(slot);
    const quiz::PixelBox frameBox = quiz::toPixels(design.geometry);
    Json options = Json::array();
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index) {
        quiz::PixelBox option = quiz::toPixels(FormDesign::optionGeometry(group, index));
        option.left += frameBox.left;
        option.top += frameBox.top;
        const std::string optionName = name({Kind::Option, slot, index});
        // The buttons a row down and a row up the frame, where the arrow
        // keys go.
        const auto rowStep = [&](int step) {
            return name({Kind::Option, slot, FormDesign::arrowStep(group, index, step)});
        };
        options.push_back({{"name", optionName},
                           {"rowName", std::string(kRowPrefix) + optionName},
                           {"index", index},
                           {"row", QuizContent::row(group, index)},
                           {"tabIndex", design.optionTabIndex[std::size_t(index)]},
                           {"caption", utf8(QuizContent::caption(group, index))},
                           {"tabSteps", tabSteps({Kind::Option, slot, index})},
                           {"rowBelow", rowStep(1)},
                           {"rowAbove", rowStep(-1)},
                           {"box", option}});
    }
    return {{"name", name({Kind::Frame, slot, 0})},
            {"array", FormDesign::arrayName(Kind::Option, slot)},
            {"group", int(group)},
            {"caption", utf8(design.caption)},
            {"paddedCaption", utf8(FormDesign::paddedCaption(slot))},
            {"optionColour", design.optionColour},
            {"box", frameBox},
            {"options", options}};
}

// The slot of the frame that a command button stands under, as the page's
// flowing layout keeps it there: the one across its middle.
int frameAbove(const quiz::CommandDesign &design)
{
    const int middle = design.geometry.left + design.geometry.width / 2;
    const auto &frames = FormDesign::frames;
    const auto above = std::find_if(frames.begin(), frames.end() - 1,
                                    [middle](const quiz::FrameDesign &frame) {
                                        return middle < frame.geometry.left + frame.geometry.width;
                                    });
    return int(above - frames.begin());
}

Json command(int index)
{
    const quiz::CommandDesign &design = FormDesign::commands[std::size_t(index)];
    return {{"name", name({Kind::Command, 0, index})},
            {"index", index},
            {"underFrame", frameAbove(design)},
            {"caption", utf8(design.caption)},
            {"colour", design.colour},
            {"tabIndex", design.tabIndex},
            {"tabSteps", tabSteps({Kind::Command, 0, index})},
            {"box", design.geometry}};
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

Json design()
{
    Json frames = Json::array();
    for (int slot = 0; slot < quiz::kGroupCount; ++slot)
        frames.push_back(frame(slot));
    Json commands = Json::array();
    for (int index = 0; index < int(FormDesign::commands.size()); ++index)
        commands.push_back(command(index));
    Json explanations = Json::array();
    for (OptionIndex index = 0; index < quiz::kOptionCount; ++index)
        explanations.push_back(utf8(QuizContent::explanation(index)));
    // A CSS pixel is 1/96 inch, a point 1/72.
    const int fontPixels = FormDesign::fontPointSize * 96 / 72;

    return {{"title", utf8(FormDesign::title)},
            {"characters", utf8(characters())},
            {"notice", {{"name", kNoticeName}, {"text", utf8(kNeedsScripts)}}},
            {"cannotStart", utf8(kCannotStart)},
            {"form",
             {{"name", FormDesign::formName},
              {"colour", FormDesign::windowColour},
              {"fontFamily", utf8(FormDesign::fontFamily)},
              {"fontWeight", FormDesign::fontWeight},
              {"fontPixels", fontPixels},
              {"box", FormDesign::clientArea}}},
            {"label",
             {{"name", name({Kind::Label, 0, 0})},
              {"text", utf8(FormDesign::labelText)},
              {"colour", FormDesign::labelColour},
              {"box", FormDesign::labelGeometry}}},
            {"text",
             {{"name", name({Kind::Text, 0, 0})},
              {"accessibleName", utf8(FormDesign::textName)},
              {"statement", utf8(QuizContent::statement())},
              {"tabIndex", FormDesign::textTabIndex},
              {"tabSteps", tabSteps({Kind::Text, 0, 0})},
              {"linePitch", FormDesign::textLinePitch / quiz::kTwipsPerPixel},
              {"box", FormDesign::textGeometry}}},
            {"frames", frames},
            {"commands", commands},
            {"list",
             {{"name", name({Kind::List, 0, 0})},
              {"box", FormDesign::listGeometry},
              {"explanations", explanations}}},
            {"announcer", {{"name", FormDesign::announcerName}}}};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: page_generator OUTPUT.json\n";
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << design().dump() << '\n';
    file.close();
    if (!file) {
        std::cerr << "page_generator: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
