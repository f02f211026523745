#include "ui/accessible_name.h"

#include <initguid.h>
#include <oleacc.h>

namespace folivex::ui {

void AnnounceName(HWND hwnd, const std::wstring& name) {
    // One service object for the program's life; asked for once.
    static IAccPropServices* const service = [] {
        IAccPropServices* s = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                    reinterpret_cast<void**>(&s))))
            return static_cast<IAccPropServices*>(nullptr);
        return s;
    }();
    if (!service || !hwnd) return;
    service->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                            const_cast<LPWSTR>(name.c_str()));
}

}  // namespace folivex::ui
