// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for Windows' UIAutomationCore.dll, for the check that the
// program hands UI Automation its notifications (uia_notification_test.sh):
// the two functions the program calls, of which the second writes what it
// is handed to the file named by QUIZ_UIA_LOG, one line a notification, in
// UTF-8: the kind, the processing, the activity, the caption of the window
// whose host provider sent it, the text, and the file this library was
// loaded from (which tells the system's copy from one elsewhere of the same
// name), separated by tabs. A host
// provider is given only for a shown top-level window of the calling
// program, as only such a window is the program's to a screen reader.
#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

#include <string>

namespace {

// The element UI Automation keeps for a window; it answers no questions,
// and only says which window it stands for.
class HostProvider final : public IRawElementProviderSimple
{
public:
    explicit HostProvider(HWND window)
        : m_window(window)
    { }

    HWND window() const { return m_window; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IRawElementProviderSimple) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IRawElementProviderSimple *>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown **) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple **) override
    {
        return E_NOTIMPL;
    }

private:
    ~HostProvider() = default;

    HWND m_window;
    ULONG m_references = 1;
};

std::string toUtf8(const wchar_t *text, int length)
{
    if (length <= 0)
        return {};
    std::string utf8(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0,
                                                             nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    return utf8;
}

std::string toUtf8(BSTR text)
{
    return text ? toUtf8(text, static_cast<int>(SysStringLen(text))) : std::string("(null)");
}

std::string caption(HWND window)
{
    wchar_t text[512];
    return toUtf8(text, GetWindowTextW(window, text, static_cast<int>(sizeof text / sizeof *text)));
}

// The file of this library, the module that holds this function.
std::string loadedFrom()
{
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
                                    | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&loadedFrom), &self))
        return "(unknown)";
    wchar_t path[MAX_PATH];
    return toUtf8(path, static_cast<int>(GetModuleFileNameW(self, path, MAX_PATH)));
}

} // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI
        UiaHostProviderFromHwnd(HWND window, IRawElementProviderSimple **provider)
{
    if (!provider)
        return E_INVALIDARG;
    *provider = nullptr;
    DWORD process = 0;
    if (!IsWindow(window) || !IsWindowVisible(window) || GetAncestor(window, GA_ROOT) != window
        || GetWindowThreadProcessId(window, &process) == 0 || process != GetCurrentProcessId())
        return E_INVALIDARG;
    *provider = new HostProvider(window);
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
        UiaRaiseNotificationEvent(IRawElementProviderSimple *provider, int kind, int processing,
                                  BSTR text, BSTR activity)
{
    if (!provider)
        return E_INVALIDARG;
    const std::string line = std::to_string(kind) + '\t' + std::to_string(processing) + '\t'
                             + toUtf8(activity) + '\t'
                             + caption(static_cast<HostProvider *>(provider)->window()) + '\t'
                             + toUtf8(text) + '\t' + loadedFrom() + '\n';
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"QUIZ_UIA_LOG", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return E_FAIL;
    // Opened and closed for each line, so that each is whole on disk as soon
    // as the call returns.
    HANDLE log = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return E_FAIL;
    DWORD written = 0;
    const BOOL wrote
            = WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(log);
    return wrote && written == line.size() ? S_OK : E_FAIL;
}
