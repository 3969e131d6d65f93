// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_types.h"

#include <string>

// The ids of the page's controls: the names of the window's control arrays,
// so that the page and the window speak of the same things.
enum class PageControl { Text, List, Label, Announcer, Form };

inline std::string pageId(PageControl control)
{
    switch (control) {
    case PageControl::Text:
        return "Text1_0";
    case PageControl::List:
        return "List1";
    case PageControl::Label:
        return "Label1_0";
    case PageControl::Announcer:
        return "announcer";
    case PageControl::Form:
        return "MainForm";
    }
    return {};
}

inline std::string frameId(int slot)
{
    return "Frame1_" + std::to_string(slot);
}

inline std::string optionId(quiz::GroupId group, quiz::OptionIndex index)
{
    return "Option" + std::to_string(int(quiz::checkedGroup(group))) + "_"
           + std::to_string(quiz::checkedIndex(index));
}

inline std::string commandId(int index)
{
    return "Command1_" + std::to_string(index);
}
