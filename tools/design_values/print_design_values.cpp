// SPDX-License-Identifier: GPL-3.0-or-later
// Build helper: prints, as CMake code, the values of the window's design that
// the build hands to scripts, installers and desktop files, so that each is
// defined once, in the core's design tables (quiz/form_design.h).
#include "form_design.h"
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
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
