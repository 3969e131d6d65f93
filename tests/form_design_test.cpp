// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using quiz::ControlRef;
using quiz::FormDesign;

// Checks the form's design data without opening a window: captions, control names, twip geometry
// and the two keyboard walks, Tab across the form and arrows inside a frame. Expected orders are
// built by hand with firstFiveInTabOrder and compared whole with tabOrder and focusOrder; tabStep
// is then followed from control to control over the same list. Controls are named by kind, 0-based
// slot and index, while GroupId counts from 1, so the slot conversions are tested here too. Index
// errors are tested as deaths, because they end the process.
TEST(FormDesign, CaptionIsTheTitleAfterThePublishersAddressIfAny)
{
    const std::u16string title = u"ИТ - параметри на храдуер и периферни устройства";
    EXPECT_EQ(FormDesign::caption(u""), title);
    EXPECT_EQ(FormDesign::caption(u"https://school.example.net"),
              u"https://school.example.net " + title);
}

TEST(FormDesign, FrameCaptionsKeepTheirCentringSpaces)
{
    // The drawn caption is 12 spaces, 13 characters and 11 spaces, 36 in all; trimming them would
    // shift the words in the frame.
    EXPECT_EQ(FormDesign::paddedCaption(0),
              std::u16string(12, u' ') + u"Параметър - 1" + std::u16string(11, u' '));
    EXPECT_EQ(FormDesign::paddedCaption(1).size(), 18U);
    EXPECT_EQ(FormDesign::paddedCaption(2).size(), 37U);
    // The expected message is a regular expression, so its brackets are escaped.
    EXPECT_DEATH_IF_SUPPORTED(FormDesign::paddedCaption(3), "3 is outside Frame1 \\(0..2\\)");
}

namespace {

// Buttons 0..4 of the group in `slot` by ascending tab index: the hardware
// frame's run from 4 down to 0. The index-5 buttons come after all three.
std::vector<ControlRef> firstFiveInTabOrder(int slot)
{
    std::vector<ControlRef> buttons;
    buttons.reserve(5);
    // The push below maps 0, 1, 2, 3, 4 to 4, 3, 2, 1, 0 for slot 1 and leaves the other slots as
    // counted.
    for (int index = 0; index < 5; ++index)
        buttons.push_back({ControlRef::Kind::Option, slot, slot == 1 ? 4 - index : index});
    return buttons;
}

} // namespace

TEST(FormDesign, TabOrderIsAscendingTabIndex)
{
    using Kind = ControlRef::Kind;
    // The order has 26 entries: box and label, three frames with five buttons each, the three
    // index-5 buttons, two commands and the list.
    std::vector<ControlRef> expected{{Kind::Text, 0, 0}, {Kind::Label, 0, 0}};
    for (int slot : {0, 1, 2}) {
        expected.push_back({Kind::Frame, slot, 0});
        const std::vector<ControlRef> buttons = firstFiveInTabOrder(slot);
        expected.insert(expected.end(), buttons.begin(), buttons.end());
    }
    for (int slot : {0, 1, 2})
        expected.push_back({Kind::Option, slot, 5});
    expected.insert(expected.end(),
                    {{Kind::Command, 0, 0}, {Kind::Command, 0, 1}, {Kind::List, 0, 0}});
    EXPECT_EQ(FormDesign::tabOrder(), expected);
}

// Tab and Shift+Tab run through the controls that take the focus, each
// option button on its own, and stop at either end of the form.
TEST(FormDesign, TabWalksTheFocusableControlsAndStopsAtEitherEnd)
{
    using Kind = ControlRef::Kind;
    // Same order as tabOrder without the label, frames and list, which take no focus: 1 + 15 + 3 +
    // 2 = 21 controls.
    std::vector<ControlRef> expected{{Kind::Text, 0, 0}};
    for (int slot : {0, 1, 2}) {
        const std::vector<ControlRef> buttons = firstFiveInTabOrder(slot);
        expected.insert(expected.end(), buttons.begin(), buttons.end());
    }
    for (int slot : {0, 1, 2})
        expected.push_back({Kind::Option, slot, 5});
    expected.insert(expected.end(), {{Kind::Command, 0, 0}, {Kind::Command, 0, 1}});
    EXPECT_EQ(FormDesign::focusOrder(), expected);

    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "Shift+Tab" : "Tab");
        // One step more than the form has controls shows a walk that goes round.
        std::vector<ControlRef> walked;
        // The walk starts on an end control and goes on until tabStep gives nullopt. A walk that
        // never ended would stop at 22 entries and fail the comparison with 21.
        std::optional<ControlRef> at = backwards ? expected.back() : expected.front();
        for (; at && walked.size() <= expected.size(); at = FormDesign::tabStep(*at, backwards))
            walked.push_back(*at);
        // Backwards the controls were met last to first, so reversing lets one list serve both
        // directions.
        if (backwards)
            std::reverse(walked.begin(), walked.end());
        EXPECT_EQ(walked, expected);
    }
}

TEST(FormDesign, TabStepsPastWhatTakesNoFocus)
{
    using Kind = ControlRef::Kind;
    const ControlRef box{Kind::Text, 0, 0};
    const struct
    {
        const char *name{};
        ControlRef from{};
        bool backwards{};
        // nullopt means the step leaves the form. Some rows start on a control that cannot hold
        // the focus, so tabStep has to find its place in the whole order, not in the focus order
        // alone.
        std::optional<ControlRef> to;
    } rows[] = {
            {"the box backwards leaves the form", box, true, std::nullopt},
            {"the last command leaves the form", {Kind::Command, 0, 1}, false, std::nullopt},
            {"the box over the label and frame to Option1_0", box, false, {{Kind::Option, 0, 0}}},
            {"Option1_0 backwards over the frame and label to the box",
             {Kind::Option, 0, 0},
             true,
             box},
            {"Option1_4 over Frame1_1 to Option2_4",
             {Kind::Option, 0, 4},
             false,
             {{Kind::Option, 1, 4}}},
            {"Option3_0 backwards over Frame1_2 to Option2_0",
             {Kind::Option, 2, 0},
             true,
             {{Kind::Option, 1, 0}}},
            {"the label to the frame's first button",
             {Kind::Label, 0, 0},
             false,
             {{Kind::Option, 0, 0}}},
            {"Frame1_1 backwards to Option1_4", {Kind::Frame, 1, 0}, true, {{Kind::Option, 0, 4}}},
            {"the list, last in the order, backwards to the last command",
             {Kind::List, 0, 0},
             true,
             {{Kind::Command, 0, 1}}},
            {"no control of the form", {Kind::Option, 3, 0}, false, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormDesign::tabStep(row.from, row.backwards), row.to);
    }
}

// The arrows go round the rows on screen, which are not the indexes: in the
// hardware frame, top to bottom, Option2 3 "Модем", 2 "Монитор", 5
// "Принтер", 1 "Процесор", 4 "Скенер", 0 "Шина - Bus".
TEST(FormDesign, ArrowsGoRoundTheRowsOnScreen)
{
    using quiz::GroupId;
    using quiz::OptionIndex;
    // step is +1 for down and -1 for up, counted in rows. Index 0 of the hardware frame stands on
    // row 5; one row down passes the end and lands on row 0, which is index 3.
    const struct
    {
        const char *name;
        GroupId group;
        OptionIndex from;
        int step;
        OptionIndex to;
    } rows[] = {
            {"Модем down to Монитор", GroupId::Option2, 3, 1, 2},
            {"Принтер up to Монитор", GroupId::Option2, 5, -1, 2},
            {"Шина - Bus, the bottom row, down to Модем at the top", GroupId::Option2, 0, 1, 3},
            {"Модем up to Шина - Bus", GroupId::Option2, 3, -1, 0},
            {"bps, the top row, down to ppm", GroupId::Option1, 3, 1, 5},
            {"тактова честота, the bottom row, down to bps", GroupId::Option1, 1, 1, 3},
            {"\"Широчина\", the top row, up to Честота на опресняване at the bottom",
             GroupId::Option3, 0, -1, 2},
            {"Разрядност down to Скорост на печат", GroupId::Option3, 1, 1, 5},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormDesign::arrowStep(row.group, row.from, row.step), row.to);
    }
}

// The names the window's objects and the page's elements carry.
TEST(FormDesign, ControlsAreNamedByTheirArrayAndIndex)
{
    using Kind = ControlRef::Kind;
    const struct
    {
        // An option's slot goes into the array name, counted from 1, so slot 1 with index 3 is
        // Option2_3; a frame's slot is its index, so slot 2 is Frame1_2.
        ControlRef control;
        std::string name;
    } cases[] = {
            {{Kind::Text, 0, 0}, "Text1_0"},       {{Kind::Label, 0, 0}, "Label1_0"},
            {{Kind::List, 0, 0}, "List1"},         {{Kind::Frame, 0, 0}, "Frame1_0"},
            {{Kind::Frame, 2, 0}, "Frame1_2"},     {{Kind::Option, 0, 0}, "Option1_0"},
            {{Kind::Option, 1, 3}, "Option2_3"},   {{Kind::Option, 2, 5}, "Option3_5"},
            {{Kind::Command, 0, 0}, "Command1_0"}, {{Kind::Command, 0, 1}, "Command1_1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormDesign::controlName(c.control), c.name);
    EXPECT_EQ(FormDesign::arrayName(Kind::Option, 1), "Option2");
    EXPECT_EQ(FormDesign::arrayName(Kind::Command), "Command1");
    EXPECT_EQ(FormDesign::announcerName, "announcer");
    EXPECT_EQ(FormDesign::formName, "MainForm");
    EXPECT_DEATH_IF_SUPPORTED(FormDesign::arrayName(Kind::Option, 3),
                              "3 is outside the group slots \\(0..2\\)");
}

TEST(FormDesign, SlotsAndGroupsConvertBothWays)
{
    for (int slot = 0; slot < quiz::kGroupCount; ++slot) {
        // Slot 0 is group 1 and slot 2 is group 3; converting back must give the slot again.
        EXPECT_EQ(int(quiz::groupAt(slot)), slot + 1);
        EXPECT_EQ(quiz::groupSlot(quiz::groupAt(slot)), slot);
    }
    EXPECT_DEATH_IF_SUPPORTED(quiz::groupAt(-1), "-1 is outside the group slots");
}

TEST(FormDesign, OptionButtonsStandOnTheirRows)
{
    // "Модем" is index 3 and the top row of the hardware frame; "Шина - Bus" index 0, the bottom.
    const quiz::Twips modem = FormDesign::optionGeometry(quiz::GroupId::Option2, 3);
    EXPECT_EQ(modem.top, 360);
    // Rows are 240 twips apart from 360 down, so row 5 stands at 1560.
    EXPECT_EQ(FormDesign::optionGeometry(quiz::GroupId::Option2, 0).top, 360 + 5 * 240);
    // At 15 twips a pixel the button is 105 pixels wide.
    EXPECT_EQ(modem.width, 1575);
    EXPECT_EQ(quiz::toPixels(FormDesign::clientArea).width, 578);
    EXPECT_EQ(quiz::toPixels(FormDesign::clientArea).height, 367);
}
