// SPDX-License-Identifier: GPL-3.0-or-later
// Build helper: prints, as CMake code, the values of the window's design that
// the build hands to scripts, installers, desktop files and manual pages, so
// that each is defined once, in the core's design tables (quiz/form_design.h)
// and content.
#include "form_design.h"
#include "quiz_content.h"
#include "text_encoding.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// A quoted CMake argument holding `text` exactly.
std::string quoted(std::u16string_view text)
{
    std::string result = "\"";
    for (const char c : quiz::toUtf8(text)) {
        if (c == '"' || c == '\\' || c == '$')
            result += '\\';
        result += c;
    }
    return result + '"';
}

// Where a test clicks each button, in the window's pixels: a command
// button's middle, and the middle of an option button's round mark, which
// stands at its left end; and the output box's middle.
void printSpots()
{
    using quiz::ControlRef;
    using quiz::FormDesign;
    constexpr int markMiddle = 7;
    std::printf("set(QUIZ_SPOTS");
    for (int slot = 0; slot < quiz::kGroupCount; ++slot) {
        const quiz::PixelBox frame = quiz::toPixels(FormDesign::frames[std::size_t(slot)].geometry);
        for (int index = 0; index < quiz::kOptionCount; ++index) {
            const quiz::PixelBox option = quiz::toPixels(
                    FormDesign::optionGeometry(quiz::groupAt(slot), quiz::OptionIndex(index)));
            std::printf(" \"%s=%d %d\"",
                        FormDesign::controlName({ControlRef::Kind::Option, slot, index}).c_str(),
                        frame.left + option.left + markMiddle,
                        frame.top + option.top + option.height / 2);
        }
    }
    for (int index = 0; index < quiz::kCommandCount; ++index) {
        const quiz::PixelBox button
                = quiz::toPixels(FormDesign::commands[std::size_t(index)].geometry);
        std::printf(" \"%s=%d %d\"",
                    FormDesign::controlName({ControlRef::Kind::Command, 0, index}).c_str(),
                    button.left + button.width / 2, button.top + button.height / 2);
    }
    const quiz::PixelBox box = quiz::toPixels(FormDesign::textGeometry);
    std::printf(" \"%s=%d %d\")\n", FormDesign::controlName({ControlRef::Kind::Text, 0, 0}).c_str(),
                box.left + box.width / 2, box.top + box.height / 2);
}

} // namespace

int main()
{
    using quiz::FormDesign;
    const quiz::PixelBox client = quiz::toPixels(FormDesign::clientArea);
    std::printf("# Printed by print_design_values from the window's design.\n");
    std::printf("set(QUIZ_WINDOW_TITLE %s)\n", quoted(FormDesign::title).c_str());
    // The label above the frames names the program wherever it is listed.
    std::printf("set(QUIZ_PRODUCT_NAME %s)\n", quoted(FormDesign::labelText).c_str());
    std::printf("set(QUIZ_WINDOW_WIDTH %d)\nset(QUIZ_WINDOW_HEIGHT %d)\n", client.width,
                client.height);
    printSpots();
    // What the manual pages quote: the push buttons' captions and the texts
    // the output box shows after them.
    std::printf("set(QUIZ_CHECK_CAPTION %s)\n",
                quoted(FormDesign::commands[quiz::CheckCommand].caption).c_str());
    std::printf("set(QUIZ_CLEAR_CAPTION %s)\n",
                quoted(FormDesign::commands[quiz::ClearCommand].caption).c_str());
    std::printf("set(QUIZ_RIGHT_HEADING %s)\n", quoted(quiz::QuizContent::rightHeading()).c_str());
    std::printf("set(QUIZ_WRONG_MESSAGE %s)\n", quoted(quiz::QuizContent::wrongMessage()).c_str());
    std::printf("set(QUIZ_CLEAR_PROMPT %s)\n", quoted(quiz::QuizContent::clearPrompt()).c_str());
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
