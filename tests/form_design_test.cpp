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
    expected.push_back({Kind::Frame, 1, 1});
    for (int index : {4, 3, 2, 1, 0})
        expected.push_back({Kind::Option, 1, index});
    expected.push_back({Kind::Frame, 2, 2});
    for (int index : {0, 1, 2, 3, 4})
        expected.push_back({Kind::Option, 2, index});
    for (int slot : {0, 1, 2})
        expected.push_back({Kind::Option, slot, 5});
    expected.insert(expected.end(),
                    {{Kind::Command, 0, 0}, {Kind::Command, 0, 1}, {Kind::List, 0, 0}});
    EXPECT_EQ(FormDesign::tabOrder(), expected);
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
