// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_design.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quiz::ControlRef;
using quiz::FormDesign;

TEST(FormDesign, CaptionIsTheTitleAfterThePublishersAddressIfAny)
{
    const std::u16string title = u"ИТ - параметри на храдуер и периферни устройства";
    EXPECT_EQ(FormDesign::caption(u""), title);
    EXPECT_EQ(FormDesign::caption(u"https://school.example.net"),
              u"https://school.example.net " + title);
}

TEST(FormDesign, FrameCaptionsKeepTheirCentringSpaces)
{
    EXPECT_EQ(FormDesign::paddedCaption(0),
              std::u16string(12, u' ') + u"Параметър - 1" + std::u16string(11, u' '));
    EXPECT_EQ(FormDesign::paddedCaption(1).size(), 18U);
    EXPECT_EQ(FormDesign::paddedCaption(2).size(), 37U);
}

TEST(FormDesign, TabOrderIsAscendingTabIndex)
{
    using Kind = ControlRef::Kind;
    std::vector<ControlRef> expected{{Kind::Text, 0, 0}, {Kind::Label, 0, 0}, {Kind::Frame, 0, 0}};
    for (int index : {0, 1, 2, 3, 4})
        expected.push_back({Kind::Option, 0, index});
    expected.push_back({Kind::Frame, 1, 0});
    for (int index : {4, 3, 2, 1, 0})
        expected.push_back({Kind::Option, 1, index});
    expected.push_back({Kind::Frame, 2, 0});
    for (int index : {0, 1, 2, 3, 4})
        expected.push_back({Kind::Option, 2, index});
    for (int slot : {0, 1, 2})
        expected.push_back({Kind::Option, slot, 5});
    expected.insert(expected.end(),
                    {{Kind::Command, 0, 0}, {Kind::Command, 0, 1}, {Kind::List, 0, 0}});
    EXPECT_EQ(FormDesign::tabOrder(), expected);
}

// The names the window's objects and the page's elements carry.
TEST(FormDesign, ControlsAreNamedByTheirArrayAndIndex)
{
    using Kind = ControlRef::Kind;
    const struct
    {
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
    EXPECT_EQ(FormDesign::optionGeometry(quiz::GroupId::Option2, 0).top, 360 + 5 * 240);
    EXPECT_EQ(modem.width, 1575);
    EXPECT_EQ(quiz::toPixels(FormDesign::clientArea).width, 578);
    EXPECT_EQ(quiz::toPixels(FormDesign::clientArea).height, 367);
}
