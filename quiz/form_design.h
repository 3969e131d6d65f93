// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiz {

// The quiz window as designed: where every control stands, its colours, its
// caption and its place in the tab order. The desktop window and the web page
// are both built from these tables.

struct Rgb
{
    std::uint8_t red, green, blue;
};

// Geometry in twips (1/1440 inch); positions are relative to the window or,
// for option buttons, to their frame.
struct Twips
{
    int left, top, width, height;
};

// The same box in pixels at 96 dots per inch (15 twips a pixel), which is
// also a device-independent pixel in Qt and a CSS pixel in a browser.
struct PixelBox
{
    int left, top, width, height;
};

inline constexpr int kTwipsPerPixel = 15;

constexpr PixelBox toPixels(const Twips &t)
{
    return {t.left / kTwipsPerPixel, t.top / kTwipsPerPixel, t.width / kTwipsPerPixel,
            t.height / kTwipsPerPixel};
}

struct FrameDesign
{
    Twips geometry;
    int leadingSpaces;
    std::u16string_view caption;
    int trailingSpaces;
    int tabIndex;
    int optionWidth; // twips
    Rgb optionColour;
    std::array<int, kOptionCount> optionTabIndex; // by control-array index
};

struct CommandDesign
{
    Twips geometry;
    std::u16string_view caption;
    Rgb colour;
    int tabIndex;
};

// A control of the window, as its control array and index name it.
struct ControlRef
{
    enum class Kind { Text, Label, Frame, Option, Command, List };
    Kind kind;
    int slot; // the group's slot (0..2) of a frame or option button, else 0
    int index; // an option or command button's index in its array, else 0

    friend bool operator==(const ControlRef &a, const ControlRef &b)
    {
        return a.kind == b.kind && a.slot == b.slot && a.index == b.index;
    }
};

class FormDesign
{
public:
    static constexpr Twips clientArea{0, 0, 8670, 5505};
    static constexpr Rgb windowColour{192, 192, 255};
    static constexpr std::u16string_view title
            = u"ИТ - параметри на храдуер и периферни устройства";

    // The one font of every text in the window.
    static constexpr std::u16string_view fontFamily = u"Times New Roman";
    static constexpr int fontPointSize = 12;
    static constexpr int fontWeight = 400;

    static constexpr Twips labelGeometry{960, 0, 6975, 375};
    static constexpr Rgb labelColour{255, 192, 128};
    static constexpr std::u16string_view labelText = u"ИТ - хардуер, периферни устройства";
    static constexpr int labelTabIndex = 2;

    // clang-format off
    static constexpr std::array<FrameDesign, kGroupCount> frames{{
        // geometry               caption spaces and text  tab  option width, colour, tab indexes
        {{120, 600, 3135, 2055},  12, u"Параметър - 1", 11,  3, 2895, {255, 224, 192}, {4, 5, 6, 7, 8, 21}},
        {{3360, 600, 1815, 2055},  6, u"Хардуер",        5,  9, 1575, {192, 255, 192}, {14, 13, 12, 11, 10, 22}},
        {{5280, 600, 3255, 2055}, 12, u"Параметър - 2", 12, 15, 3015, {192, 255, 255}, {16, 17, 18, 19, 20, 23}},
    }};
    // clang-format on

    // Option buttons within their frame: Top is 360 + 240 x row.
    static constexpr int optionLeft = 120;
    static constexpr int optionHeight = 285;
    static constexpr int firstRowTop = 360;
    static constexpr int rowPitch = 240;

    static constexpr std::array<CommandDesign, kCommandCount> commands{{
            {{240, 2760, 2055, 375}, u"Изведи", {0, 255, 0}, 24},
            {{6480, 3000, 2055, 375}, u"Изчисти", {255, 128, 128}, 25},
    }};

    static constexpr Twips textGeometry{360, 3480, 7935, 1815};
    // The distance from one line of the output box to the next, 19 px.
    static constexpr int textLinePitch = 285;
    static constexpr int textTabIndex = 0;
    // What a screen reader calls the output box.
    static constexpr std::u16string_view textName = u"Резултат";
    static constexpr Twips listGeometry{1800, 3000, 4575, 345};
    static constexpr int listTabIndex = 26;

    // The controls' names, which the window's objects and the page's elements
    // both carry: a control array's name, such as "Option2" or "Command1"...
    static std::string arrayName(ControlRef::Kind kind, int slot = 0);
    // ... and a control's: its array's name, then "_" and its index in the
    // array ("Text1_0", "Frame1_2", "Option2_3", "Command1_1"); the one list
    // box is no array and is called "List1".
    static std::string controlName(const ControlRef &control);
    // Not part of the design: the element that has screen readers speak, and
    // the form as a whole.
    static constexpr std::string_view announcerName = "announcer";
    static constexpr std::string_view formName = "MainForm";

    // The window's caption: the publisher's address, when one is given, one
    // space, then the title.
    static std::u16string caption(std::u16string_view publisherUrl);
    // A frame's caption as drawn, with the spaces that centre it.
    static std::u16string paddedCaption(int slot);
    // Where button `index` of `group` stands in its frame.
    static Twips optionGeometry(GroupId group, OptionIndex index);
    // Every control of the window in ascending tab index, focusable or not.
    static std::vector<ControlRef> tabOrder();
    // The controls that take the focus, in the tab order: the output box, the
    // option buttons and the command buttons. Labels and frames are passed
    // over, and so is the list, which never shows.
    static std::vector<ControlRef> focusOrder();
    // Where Tab (Shift+Tab when `backwards`) takes the focus from `from`: the
    // next control of focusOrder() after it (before it), every option button
    // on its own; none past either end, where the key leaves the form, and
    // none from a control that is not the form's.
    static std::optional<ControlRef> tabStep(const ControlRef &from, bool backwards);
    // Where an arrow key takes the focus, and the check, from button `from`
    // of `group`: `step` rows down the frame (up when negative), from the
    // last row to the first and back. Rows are the screen's, not the indexes.
    static OptionIndex arrowStep(GroupId group, OptionIndex from, int step);
};

} // namespace quiz
