#include "win32/accessibility.h"

#include "win32/text.h"
#include "win32/win32_services.h"

// The GUIDs of oleacc.h are defined here, so that no import library is needed.
#include <initguid.h>
#include <iterator>
#include <oleacc.h>

namespace maillor::win32 {
namespace {

// UI Automation's live-region setting, which the annotation also carries
// (Windows 8 and later); 1 is "polite".
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
constexpr GUID kLiveSetting{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long kPolite = 1;

using CoInitializeExFn = HRESULT(WINAPI*)(void*, DWORD);
using CoCreateInstanceFn = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
using CoUninitializeFn = void(WINAPI*)();

template <class Fn> Fn function(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Every property this window sets, cleared with the window.
const MSAAPROPID kSet[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE, kLiveSetting};

VARIANT number(long value) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

long roleOf(Role role) {
    switch (role) {
    case Role::Separator:
        return ROLE_SYSTEM_SEPARATOR;
    case Role::Alert:
        return ROLE_SYSTEM_ALERT;
    case Role::Group: // a group box is a grouping of its own
    case Role::OfKind:
        break;
    }
    return 0;
}

} // namespace

Annotations::Annotations() {
    ole32_ = systemLibrary(L"ole32.dll");
    if (!ole32_)
        return;
    const auto initialise = function<CoInitializeExFn>(ole32_, "CoInitializeEx");
    const auto create = function<CoCreateInstanceFn>(ole32_, "CoCreateInstance");
    if (!initialise || !create)
        return;
    // The window's thread is a single-threaded apartment, as the shell wants
    // it too; a thread set up otherwise keeps its own.
    const HRESULT joined = initialise(nullptr, COINIT_APARTMENTTHREADED);
    uninitialise_ = SUCCEEDED(joined);
    void* services = nullptr;
    if (SUCCEEDED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                         &services)))
        services_ = static_cast<IAccPropServices*>(services);
}

Annotations::~Annotations() {
    if (services_) {
        for (HWND control : annotated_)
            if (IsWindow(control))
                services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                          kSet, static_cast<int>(std::size(kSet)));
        services_->Release();
    }
    if (uninitialise_)
        if (const auto done = function<CoUninitializeFn>(ole32_, "CoUninitialize"))
            done();
    if (ole32_)
        FreeLibrary(ole32_);
}

void Annotations::count(long result) {
    ++(SUCCEEDED(result) ? taken_ : refused_);
    lastResult_ = result;
}

void Annotations::describe(HWND control, const ControlDesign& design) {
    if (!services_)
        return;
    const Accessible& access = design.access;
    const auto object = static_cast<DWORD>(OBJID_CLIENT);
    bool any = false;
    if (!access.name.empty()) {
        count(services_->SetHwndPropStr(control, object, CHILDID_SELF, PROPID_ACC_NAME,
                                        wide(access.name).c_str()));
        any = true;
    }
    if (!access.description.empty()) {
        count(services_->SetHwndPropStr(control, object, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                        wide(access.description).c_str()));
        any = true;
    }
    if (const long role = roleOf(access.role)) {
        count(services_->SetHwndProp(control, object, CHILDID_SELF, PROPID_ACC_ROLE, number(role)));
        any = true;
    }
    if (any)
        annotated_.push_back(control);
}

void Annotations::name(HWND control, const std::wstring& name) {
    if (!services_)
        return;
    count(services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                    PROPID_ACC_NAME, name.c_str()));
    annotated_.push_back(control);
}

void Annotations::live(HWND control) {
    if (!services_)
        return;
    count(services_->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 kLiveSetting, number(kPolite)));
    annotated_.push_back(control);
}

} // namespace maillor::win32
