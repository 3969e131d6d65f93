// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// Hands Windows' UI Automation a notification event from a window, which
// Narrator and NVDA speak as it comes, wherever the focus is in the program:
// Qt 6.4 for Windows passes none of the announcer's messages on. The newest
// notification of an activity replaces an older one not yet spoken. On a
// Windows without notification events (before 10 version 1709) it does
// nothing. Windows only, and free of Qt: `window` is the top-level window's
// HWND.
void raiseUiaNotification(std::uintptr_t window, std::u16string_view text,
                          std::u16string_view activity);
