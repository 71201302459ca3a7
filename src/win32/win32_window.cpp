// The controls as designed, in Windows controls, and the wiring of their
// notifications.

#include "win32/win32_window.h"

#include "win32/text.h"
#include "window/keys.h"
#include "window/twips.h"

#include <cmath>
#include <commctrl.h>
#include <iterator>
#include <stdexcept>

namespace maillor::win32 {
namespace {

constexpr wchar_t kClass[] = L"MaillorForm1";
// Control ids start clear of IDOK and IDCANCEL, which IsDialogMessageW sends.
constexpr int kFirstId = 1000;
// Posted when the notice shows; its WPARAM is the notice.
constexpr UINT kAlertMessage = WM_APP + 1;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

unsigned systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : 96;
}

// The dpi of the monitor the window is on (Windows 10 and later); the system
// dpi before that.
unsigned windowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT dpi = getDpi ? getDpi(hwnd) : 0;
    return dpi > 0 ? dpi : systemDpi();
}

// The image of the program's icon made for the size the system asks.
HICON loadIcon(HINSTANCE instance, int width, int height) {
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                         GetSystemMetrics(width), GetSystemMetrics(height),
                                         LR_SHARED));
}

void registerClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW; // replaced per window, once it is bound
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // Each size read from its own image of the resource: left without a small
    // icon, the system would make one by reading the resource a second time.
    wc.hIcon = loadIcon(instance, SM_CXICON, SM_CYICON);
    wc.hIconSm = loadIcon(instance, SM_CXSMICON, SM_CYSMICON);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc); // fails harmlessly when a window made it before
}

struct Created {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

Created windowKind(const ControlDesign& design, bool firstOption) {
    switch (design.kind) {
    case Kind::TextBox:
        return {L"EDIT", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Kind::Label:
        // A label whose text can be selected and copied is a read-only field
        // without a border, which paints as a label does (WM_CTLCOLORSTATIC);
        // the tab key still passes it by.
        if (design.access.selectable)
            return {L"EDIT", ES_READONLY | ES_AUTOHSCROLL, 0};
        return {L"STATIC",
                static_cast<DWORD>(SS_NOPREFIX | (design.centred ? SS_CENTER : SS_LEFTNOWORDWRAP)),
                0};
    case Kind::Button:
        return {L"BUTTON",
                static_cast<DWORD>(WS_TABSTOP | WS_GROUP |
                                   (design.graphical ? BS_OWNERDRAW : BS_PUSHBUTTON)),
                0};
    case Kind::CheckBox:
        return {L"BUTTON", WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0};
    case Kind::OptionButton:
        // The first button of a frame opens its group; the arrow keys move
        // within it.
        return {L"BUTTON", BS_AUTORADIOBUTTON | (firstOption ? WS_GROUP | WS_TABSTOP : 0u), 0};
    case Kind::Frame:
        return {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    }
    return {L"STATIC", 0, 0};
}

// The key handlers' codes are the virtual-key codes themselves.
static_assert(VK_RETURN == keys::kEnter && VK_UP == keys::kUp && VK_DOWN == keys::kDown);

int shiftState() {
    return (GetKeyState(VK_SHIFT) < 0 ? keys::kShift : 0) |
           (GetKeyState(VK_CONTROL) < 0 ? keys::kCtrl : 0) |
           (GetKeyState(VK_MENU) < 0 ? keys::kAlt : 0);
}

bool handledKey(WPARAM key) {
    return key == keys::kEnter || key == keys::kUp || key == keys::kDown;
}

// The outer size of the window whose client area is the design's at dpi.
RECT outerRect(unsigned dpi) {
    RECT outer{0, 0, twipsToPixels(kWindow.clientWidth, static_cast<int>(dpi)),
               twipsToPixels(kWindow.clientHeight, static_cast<int>(dpi))};
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    return outer;
}

} // namespace

Win32Window::Win32Window(Services& services, bool endsProgram) : endsProgram_(endsProgram) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClass(instance);
    dpi_ = systemDpi();
    const RECT outer = outerRect(dpi_);
    hwnd_ = CreateWindowExW(0, kClass, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                            instance, nullptr);
    if (!hwnd_)
        throw std::runtime_error("CreateWindowExW failed");
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProc));
    if (HMENU menu = GetSystemMenu(hwnd_, FALSE)) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kAboutCommand, L"À propos de Maillor");
    }
    host_ = std::make_unique<Host>(*this, services);
    if (const unsigned actual = windowDpi(hwnd_); actual != dpi_) {
        RECT now{};
        GetWindowRect(hwnd_, &now);
        dpiChanged(actual, now);
    }
}

Win32Window::~Win32Window() {
    // The annotations are cleared while their controls still exist.
    annotations_.reset();
    if (hwnd_)
        DestroyWindow(hwnd_);
    host_.reset();
    for (auto& [key, font] : fonts_)
        DeleteObject(font);
}

std::unique_ptr<Primitive> Win32Window::make(const ControlDesign& design, ToolkitEvents& events,
                                             bool reportsKeys) {
    events_ = &events;
    HWND parent = design.container == ControlId::Window ? hwnd_ : control(design.container);
    const bool firstOption = design.kind == Kind::OptionButton && !optionSeen_;
    optionSeen_ = optionSeen_ || design.kind == Kind::OptionButton;
    const Created kind = windowKind(design, firstOption);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style;
    if (design.visible)
        style |= WS_VISIBLE;
    if (!design.enabled)
        style |= WS_DISABLED;
    const int id = kFirstId + static_cast<int>(design.id);
    const RECT box = pixelRect(rectOf(design), dpi_);
    // The control takes its font as it is created, still hidden (see
    // WM_PARENTNOTIFY), which spares wine a visible region per edit.
    creatingFont_ = fontFor(design.font);
    HWND child = CreateWindowExW(kind.exStyle, kind.className, wide(design.caption).c_str(), style,
                                 box.left, box.top, box.right - box.left, box.bottom - box.top,
                                 parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (!child)
        throw std::runtime_error("CreateWindowExW failed for a control");
    const auto font = reinterpret_cast<WPARAM>(creatingFont_);
    creatingFont_ = nullptr;
    if (static_cast<WPARAM>(SendMessageW(child, WM_GETFONT, 0, 0)) != font)
        SendMessageW(child, WM_SETFONT, font, FALSE);

    switch (design.kind) {
    case Kind::TextBox:
        // No length limit: what is typed or pasted is kept whole.
        SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
        break;
    case Kind::CheckBox:
    case Kind::OptionButton:
        // A new button is unticked.
        if (design.checked)
            SendMessageW(child, BM_SETCHECK, BST_CHECKED, 0);
        break;
    case Kind::Frame:
        break;
    case Kind::Label:
        // Its text where a label's would be, at the left edge.
        if (design.access.selectable)
            SendMessageW(child, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        break;
    case Kind::Button:
        break;
    }
    auto made = std::make_unique<Win32Control>(child, design, *this);
    controls_.push_back(made.get());
    // A group box would send its controls' notifications to itself; Text1
    // and Text2 hand some keys to the form.
    if (design.kind == Kind::Frame)
        subclass(*made, &frameProc);
    else if (design.kind == Kind::TextBox && reportsKeys)
        subclass(*made, &fieldProc);
    return made;
}

// The control's own procedure is replaced, and kept to pass messages on. The
// window is found from the control's user data: a subclass of the common
// controls would look its data up in a window property, which under wine
// asks the server at every message the control gets.
void Win32Window::subclass(Win32Control& control, WNDPROC proc) {
    HWND hwnd = control.hwnd();
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    control.setBaseProc(reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc))));
}

LRESULT Win32Window::callBase(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const {
    const Win32Control* control = controlOf(hwnd);
    WNDPROC base = control ? control->baseProc() : nullptr;
    return base ? CallWindowProcW(base, hwnd, message, wParam, lParam)
                : DefWindowProcW(hwnd, message, wParam, lParam);
}

// An announcement is the text of a control of no size, under every other,
// which screen readers hear of as a live region whose text changed.
void Win32Window::announce(const std::string& words) {
    if (!announcer_) {
        announcer_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0,
                                     0, 0, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!announcer_)
            return;
        SetWindowPos(announcer_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (annotations_)
            annotations_->live(announcer_);
    }
    // A static control's text is its name.
    SetWindowTextW(announcer_, wide(words).c_str());
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, announcer_, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, announcer_, OBJID_CLIENT, CHILDID_SELF);
}

// The form writes the notice's text just after showing it: the alert is
// raised from the window's next turn of messages, with that text.
void Win32Window::noticeShown(HWND notice) {
    PostMessageW(hwnd_, kAlertMessage, reinterpret_cast<WPARAM>(notice), 0);
}

void Win32Window::alert(HWND notice) {
    if (!IsWindowVisible(notice))
        return;
    std::wstring text;
    for (HWND child = GetWindow(notice, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t buffer[256] = {};
        GetWindowTextW(child, buffer, static_cast<int>(std::size(buffer)));
        text += buffer;
    }
    // Read as shown: runs of blanks as one, none at the ends.
    std::wstring spoken;
    for (const wchar_t c : text)
        if (c != L' ' || (!spoken.empty() && spoken.back() != L' '))
            spoken += c;
    if (!spoken.empty() && spoken.back() == L' ')
        spoken.pop_back();
    noticeText_ = spoken;
    if (annotations_)
        annotations_->name(notice, noticeText_);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, notice, OBJID_CLIENT, CHILDID_SELF);
}

// Screen readers ask a window for its object with WM_GETOBJECT: COM and
// oleacc are loaded, and the controls annotated, at the first such ask,
// before the answer is made. A screen reader asks the window first when it
// comes to the foreground, or the grads fields, one of which holds the
// focus then; those are asked here. (Catching the ask of every control
// would cost a subclass each, under wine a tenth of the start-up.)
void Win32Window::annotate() {
    if (annotations_)
        return;
    annotations_ = std::make_unique<Annotations>();
    for (const Win32Control* control : controls_)
        annotations_->describe(control->hwnd(), control->design());
    if (announcer_)
        annotations_->live(announcer_);
    if (HWND notice = control(ControlId::FraFlash); IsWindowVisible(notice))
        annotations_->name(notice, noticeText_);
}

// Focusing a control of a hidden window would activate it early, which costs
// wine a round of messages: the focus is given when the window is shown.
void Win32Window::focus(HWND control) {
    if (IsWindowVisible(hwnd_))
        SetFocus(control);
    else
        focus_ = control;
}

bool Win32Window::holdsFocus(HWND control) const {
    return IsWindowVisible(hwnd_) ? GetFocus() == control : focus_ == control;
}

namespace {

// Arial, which every Windows has, in place of the narrow face the Linux
// window takes: at 8 points every caption fits its box at 96, 144 and 192 dpi
// (tests/win32/test_captions.cpp measures them, with Liberation Sans, which
// has Arial's metrics, standing in under wine).
const std::wstring& defaultFace() {
    static const std::wstring face = L"Arial";
    return face;
}

} // namespace

HFONT Win32Window::fontFor(const Font& design) {
    const Font& font = design.face.empty() ? kWindow.font : design;
    const int height = -static_cast<int>(std::lround(font.points * dpi_ / 72.0));
    const std::wstring face = design.face.empty() ? defaultFace() : wide(font.face);
    const auto key = std::make_tuple(face, height, font.bold);
    if (const auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    const BYTE family = font.serif ? FF_ROMAN : FF_SWISS;
    HFONT made = CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, VARIABLE_PITCH | family, face.c_str());
    fonts_.emplace(key, made);
    return made;
}

void Win32Window::applyFonts() {
    for (const Win32Control* control : controls_)
        SendMessageW(control->hwnd(), WM_SETFONT,
                     reinterpret_cast<WPARAM>(fontFor(control->design().font)),
                     IsWindowVisible(hwnd_));
}

void Win32Window::dpiChanged(unsigned dpi, const RECT& suggested) {
    dpi_ = dpi;
    std::map<std::tuple<std::wstring, int, bool>, HFONT> old;
    old.swap(fonts_);
    applyFonts();
    for (auto& [key, font] : old)
        DeleteObject(font);
    for (const Win32Control* control : controls_)
        control->place();
    const RECT outer = outerRect(dpi_);
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::show(int how) {
    ShowWindow(hwnd_, how);
    UpdateWindow(hwnd_);
    SetFocus(focus_);
}

HWND Win32Window::control(ControlId id) const {
    return controls_.at(static_cast<std::size_t>(id))->hwnd();
}

Win32Control* Win32Window::controlOf(HWND child) const {
    if (!child)
        return nullptr;
    const int index = GetDlgCtrlID(child) - kFirstId;
    if (index < 0 || index >= static_cast<int>(controls_.size()))
        return nullptr;
    Win32Control* found = controls_[static_cast<std::size_t>(index)];
    return found->hwnd() == child ? found : nullptr;
}

void Win32Window::command(const Win32Control& control, int code) {
    const ControlDesign& design = control.design();
    switch (design.kind) {
    case Kind::TextBox:
        if (code == EN_CHANGE)
            events_->changed(design.id);
        break;
    case Kind::Button:
        // An owner-drawn button reports a quick second click as a double
        // click; it is a click all the same.
        if (code == BN_CLICKED || (design.graphical && code == BN_DOUBLECLICKED))
            events_->clicked(design.id);
        break;
    case Kind::OptionButton:
    case Kind::CheckBox:
        if (code == BN_CLICKED)
            events_->clicked(design.id);
        break;
    default:
        break;
    }
}

LRESULT Win32Window::colours(UINT message, WPARAM wParam, LPARAM lParam) {
    Win32Control* control = controlOf(reinterpret_cast<HWND>(lParam));
    LRESULT brush = DefWindowProcW(hwnd_, message, wParam, lParam);
    if (!control || (!control->back() && !control->fore()))
        return brush;
    auto dc = reinterpret_cast<HDC>(wParam);
    if (control->back()) {
        SetBkColor(dc, toColorref(*control->back()));
        brush = reinterpret_cast<LRESULT>(control->backBrush());
    }
    if (control->fore())
        SetTextColor(dc, toColorref(*control->fore()));
    return brush;
}

LRESULT Win32Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kAlertMessage:
        alert(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_GETOBJECT:
        annotate();
        break;
    case WM_COMMAND:
        if (Win32Control* control = controlOf(reinterpret_cast<HWND>(lParam)))
            command(*control, HIWORD(wParam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return colours(message, wParam, lParam);
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (Win32Control* button = controlOf(item->hwndItem);
            button && button->design().kind == Kind::Button) {
            button->draw(*item);
            return TRUE;
        }
        break;
    }
    case DM_GETDEFID: {
        // Enter presses the push button that has the focus, as in a dialog.
        HWND focus = GetFocus();
        if (Win32Control* control = controlOf(focus);
            control && control->design().kind == Kind::Button)
            return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); focus && IsChild(hwnd_, focus))
                focus_ = focus;
        } else if (focus_ && IsWindow(focus_)) {
            SetFocus(focus_);
            return 0;
        }
        break;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_CREATE && creatingFont_)
            SendMessageW(reinterpret_cast<HWND>(lParam), WM_SETFONT,
                         reinterpret_cast<WPARAM>(creatingFont_), FALSE);
        return 0;
    case WM_HELP:
        // A message box of the program holds the window disabled and passes
        // F1 on to it: help then would stack a box on the one shown.
        if (events_ && IsWindowEnabled(hwnd_))
            events_->help();
        return TRUE;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == kAboutCommand) {
            if (events_)
                events_->help();
            return 0;
        }
        break;
    case WM_DPICHANGED:
        dpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        if (endsProgram_)
            PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Nothing may unwind through the system's frames.
    try {
        return self->handle(message, wParam, lParam);
    } catch (...) {
        MessageBeep(MB_ICONERROR);
        return 0;
    }
}

// Frames pass their controls' notifications on to the window, and paint their
// own background colour; a frame without a caption draws no border.
LRESULT CALLBACK Win32Window::frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_GETOBJECT:
        self->annotate();
        break;
    case WM_COMMAND:
    case WM_PARENTNOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
        return windowProc(self->hwnd_, message, wParam, lParam);
    case WM_ERASEBKGND: {
        RECT area{};
        GetClientRect(hwnd, &area);
        Win32Control* frame = self->controlOf(hwnd);
        HBRUSH brush = frame ? frame->backBrush() : nullptr;
        FillRect(reinterpret_cast<HDC>(wParam), &area,
                 brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_PAINT:
        if (GetWindowTextLengthW(hwnd) == 0) {
            PAINTSTRUCT paint;
            BeginPaint(hwnd, &paint);
            EndPaint(hwnd, &paint);
            return 0;
        }
        break;
    default:
        break;
    }
    return self->callBase(hwnd, message, wParam, lParam);
}

// Text1 and Text2 hand Enter, Up and Down to the form; Enter would otherwise
// go to the window as IDOK, and its character would beep.
LRESULT CALLBACK Win32Window::fieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_GETOBJECT:
        self->annotate();
        break;
    case WM_GETDLGCODE: {
        LRESULT code = self->callBase(hwnd, message, wParam, lParam);
        if (wParam == VK_RETURN)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (handledKey(wParam)) {
            if (Win32Control* field = self->controlOf(hwnd)) {
                try {
                    self->events_->keyDown(field->design().id, static_cast<int>(wParam),
                                           shiftState());
                } catch (...) {
                    MessageBeep(MB_ICONERROR);
                }
            }
            if (wParam == VK_RETURN)
                return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' || wParam == L'\n')
            return 0;
        break;
    default:
        break;
    }
    return self->callBase(hwnd, message, wParam, lParam);
}

void Win32Window::setTitle(const std::string& title) {
    SetWindowTextW(hwnd_, wide(title).c_str());
}

int Win32Window::outerWidthPixels() const {
    RECT outer{};
    GetWindowRect(hwnd_, &outer);
    return outer.right - outer.left;
}

int Win32Window::outerHeightPixels() const {
    RECT outer{};
    GetWindowRect(hwnd_, &outer);
    return outer.bottom - outer.top;
}

void Win32Window::closeWindow() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

} // namespace maillor::win32
