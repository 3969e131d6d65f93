// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_design.h"

#include "quiz_content.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace quiz {

namespace {

// Labels and frames take no focus, nor does the list, which never shows.
bool takesFocus(const ControlRef &control)
{
    using Kind = ControlRef::Kind;
    return control.kind != Kind::Label && control.kind != Kind::Frame && control.kind != Kind::List;
}

} // namespace

std::u16string FormDesign::caption(std::u16string_view publisherUrl)
{
    std::u16string text(publisherUrl);
    // Without an address the caption is the title alone, with no space in front.
    if (!text.empty())
        text += u' ';
    text += title;
    return text;
}

std::string FormDesign::arrayName(ControlRef::Kind kind, int slot)
{
    using Kind = ControlRef::Kind;
    switch (kind) {
    case Kind::Text:
        return "Text1";
    case Kind::Label:
        return "Label1";
    case Kind::Frame:
        return "Frame1";
    case Kind::Option:
        // The number comes from the group's enum value, not from the slot; the other kinds ignore
        // `slot`.
        return "Option" + std::to_string(int(groupAt(slot)));
    case Kind::Command:
        return "Command1";
    case Kind::List:
        return "List1";
    }
    return {};
}

std::string FormDesign::controlName(const ControlRef &control)
{
    using Kind = ControlRef::Kind;
    std::string name = arrayName(control.kind, control.slot);
    // A frame is told apart by its slot, since tabOrder() gives every frame index 0: slot 2
    // becomes "Frame1_2".
    if (control.kind != Kind::List)
        name += '_' + std::to_string(control.kind == Kind::Frame ? control.slot : control.index);
    return name;
}

std::u16string FormDesign::paddedCaption(int slot)
{
    const std::string array = arrayName(ControlRef::Kind::Frame);
    const FrameDesign &frame
            = frames[std::size_t(checkedInRange(slot, 0, kGroupCount, array.c_str()))];
    // Slot 0, for example, gets 12 spaces, its 13 characters and 11 spaces, 36 in all.
    std::u16string text(std::size_t(frame.leadingSpaces), u' ');
    text += frame.caption;
    text.append(std::size_t(frame.trailingSpaces), u' ');
    return text;
}

Twips FormDesign::optionGeometry(GroupId group, OptionIndex index)
{
    const int slot = groupSlot(group);
    // The top follows the row on screen, not the array index: row 2 stands at 360 + 240 x 2 = 840.
    // Buttons are 285 high on a pitch of 240, so neighbouring boxes overlap by 45 twips.
    return {optionLeft, firstRowTop + rowPitch * QuizContent::row(group, index),
            frames[std::size_t(slot)].optionWidth, optionHeight};
}

std::vector<ControlRef> FormDesign::tabOrder()
{
    using Kind = ControlRef::Kind;
    // Every control with its tab index: the box, the label and the list, each
    // frame and its option buttons, the command buttons.
    constexpr int controlCount = 3 + kGroupCount * (1 + kOptionCount) + kCommandCount;
    std::array<std::pair<int, ControlRef>, controlCount> byTabIndex{
            {{textTabIndex, {Kind::Text, 0, 0}},
             {labelTabIndex, {Kind::Label, 0, 0}},
             {listTabIndex, {Kind::List, 0, 0}}}};
    auto next = byTabIndex.begin() + 3;
    for (int slot = 0; slot < kGroupCount; ++slot) {
        const FrameDesign &frame = frames[std::size_t(slot)];
        *next++ = {frame.tabIndex, {Kind::Frame, slot, 0}};
        for (int index = 0; index < kOptionCount; ++index)
            *next++ = {frame.optionTabIndex[std::size_t(index)], {Kind::Option, slot, index}};
    }
    for (int index = 0; index < kCommandCount; ++index)
        *next++ = {commands[std::size_t(index)].tabIndex, {Kind::Command, 0, index}};
    // A stable sort by tab index: each entry moves up past those of higher
    // tab indexes. For the window's 26 controls this needs no more, and the
    // web page carries every byte of a library sort's code.
    const auto before = [](int tabIndex, const auto &entry) { return tabIndex < entry.first; };
    for (auto entry = byTabIndex.begin(); entry != byTabIndex.end(); ++entry)
        std::rotate(std::upper_bound(byTabIndex.begin(), entry, entry->first, before), entry,
                    entry + 1);

    std::vector<ControlRef> order;
    order.reserve(byTabIndex.size());
    for (const auto &entry : byTabIndex)
        order.push_back(entry.second);
    return order;
}

std::vector<ControlRef> FormDesign::focusOrder()
{
    std::vector<ControlRef> order = tabOrder();
    // remove_if keeps the remaining controls in their relative order, so the tab order survives
    // the filtering.
    order.erase(std::remove_if(order.begin(), order.end(),
                               [](const ControlRef &control) { return !takesFocus(control); }),
                order.end());
    return order;
}

std::optional<ControlRef> FormDesign::tabStep(const ControlRef &from, bool backwards)
{
    // Counted in the whole tab order, so that a step from a control that
    // takes no focus still lands on its neighbour in the design.
    const std::vector<ControlRef> order = tabOrder();
    const auto count = std::ptrdiff_t(order.size());
    const std::ptrdiff_t step = backwards ? -1 : 1;
    // Signed, because a backward step from the first control reaches -1, which ends the loop
    // below. A control that is not found gives `count`.
    std::ptrdiff_t position = std::find(order.begin(), order.end(), from) - order.begin();
    if (position == count)
        return std::nullopt;
    // From the output box a forward step passes the label and the first frame and lands on the
    // first frame's button 0. From the last command button only the list is left, so the result is
    // empty.
    for (position += step; position >= 0 && position < count; position += step) {
        if (takesFocus(order[std::size_t(position)]))
            return order[std::size_t(position)];
    }
    return std::nullopt;
}

OptionIndex FormDesign::arrowStep(GroupId group, OptionIndex from, int step)
{
    // The remainder of a negative number is negative in C++, hence the added count and second
    // remainder: with six rows, one step up from row 0 gives -1, then 5. One step down from row 5
    // gives 0.
    const int row
            = ((QuizContent::row(group, from) + step) % kOptionCount + kOptionCount) % kOptionCount;
    // Every row holds one button of the frame.
    OptionIndex index = 0;
    while (QuizContent::row(group, index) != row)
        ++index;
    return index;
}

} // namespace quiz
