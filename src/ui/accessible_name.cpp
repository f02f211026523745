/*
 * Sets or clears accessibility properties on a window's client object; both public functions go
 * through Announce, which shares one service object between them.
 */
#include "ui/accessible_name.h"

#include <initguid.h>
#include <oleacc.h>

namespace folivex::ui {

namespace {

void Announce(HWND hwnd, const MSAAPROPID& property, const std::wstring& text) {
    // One service object for the program's life; asked for once.
    static IAccPropServices* const service = [] {
        IAccPropServices* s = nullptr;
        // COM must be ready on the thread before the first call: a failure is kept as null and not
        // tried again.
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                    reinterpret_cast<void**>(&s))))
            return static_cast<IAccPropServices*>(nullptr);
        return s;
    }();
    if (!service || !hwnd) return;
    // An empty description removes the override, while an empty name goes on to be set as an empty
    // string.
    if (text.empty() && property != PROPID_ACC_NAME) {
        MSAAPROPID props[] = {property};
        service->ClearHwndProps(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, props, 1);
        return;
    }
    service->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                            const_cast<LPWSTR>(text.c_str()));
}

}  // namespace

void AnnounceName(HWND hwnd, const std::wstring& name) { Announce(hwnd, PROPID_ACC_NAME, name); }

void AnnounceDescription(HWND hwnd, const std::wstring& description) {
    Announce(hwnd, PROPID_ACC_DESCRIPTION, description);
}

}  // namespace folivex::ui
