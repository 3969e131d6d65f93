// SPDX-License-Identifier: GPL-3.0-or-later
#include "uia_notification.h"

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

namespace {

// The values of Windows' UIAutomationCore.h (SDK 10.0.16299 on), which
// MinGW-w64's header lacks: a notification that an action is done, spoken
// when the screen reader can, the newest of an activity in place of older ones.
constexpr int kActionCompleted = 2; // NotificationKind_ActionCompleted
constexpr int kMostRecent = 3; // NotificationProcessing_MostRecent

using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);
using RaiseNotificationEvent = HRESULT(WINAPI *)(IRawElementProviderSimple *, int, int, BSTR, BSTR);

struct UiaFunctions
{
    HostProviderFromHwnd hostProviderFromHwnd = nullptr;
    RaiseNotificationEvent raiseNotificationEvent = nullptr;
};

template<typename Function>
Function resolve(HMODULE module, const char *name)
{
    // By way of a function of no arguments, which compilers take as a cast
    // between any two function types.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Looked up once, at run time: older Windows lack the notification, and the
// program must start there all the same. Only the system's own copy of the
// library is taken, never one of that name beside the program or in the
// current folder.
const UiaFunctions &uiaFunctions()
{
    static const UiaFunctions functions = [] {
        UiaFunctions found;
        if (HMODULE uia
            = LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            found.hostProviderFromHwnd
                    = resolve<HostProviderFromHwnd>(uia, "UiaHostProviderFromHwnd");
            found.raiseNotificationEvent
                    = resolve<RaiseNotificationEvent>(uia, "UiaRaiseNotificationEvent");
        }
        return found;
    }();
    return functions;
}

BSTR toBstr(std::u16string_view text)
{
    return SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.data()),
                             static_cast<UINT>(text.size()));
}

} // namespace

void raiseUiaNotification(std::uintptr_t window, std::u16string_view text,
                          std::u16string_view activity)
{
    const UiaFunctions &uia = uiaFunctions();
    if (!uia.hostProviderFromHwnd || !uia.raiseNotificationEvent)
        return;
    // The handle comes as a number, as Qt gives it.
    const auto hwnd = reinterpret_cast<HWND>(window); // NOLINT(performance-no-int-to-ptr)
    // The window's host provider: the element UI Automation itself keeps for
    // the window, which screen readers know as the program's.
    IRawElementProviderSimple *provider = nullptr;
    if (FAILED(uia.hostProviderFromHwnd(hwnd, &provider)) || !provider)
        return;
    BSTR display = toBstr(text);
    BSTR activityId = toBstr(activity);
    uia.raiseNotificationEvent(provider, kActionCompleted, kMostRecent, display, activityId);
    SysFreeString(activityId);
    SysFreeString(display);
    provider->Release();
}
