#include "win32/win32_controls.h"

#include "win32/text.h"
#include "win32/win32_window.h"
#include "window/twips.h"

namespace maillor::win32 {
namespace {

int systemIndex(SystemColour role) {
    switch (role) {
    case SystemColour::MenuBackground:
        return COLOR_MENU;
    case SystemColour::Light3D:
        return COLOR_3DLIGHT;
    case SystemColour::WindowBackground:
        return COLOR_WINDOW;
    case SystemColour::None:
        break;
    }
    return COLOR_BTNFACE;
}

// Repaints a control that is on screen; one that is not (the window not yet
// shown) paints in full when it appears, and under wine each invalidation is
// a call to the server.
void repaint(HWND hwnd) {
    if (IsWindowVisible(hwnd))
        InvalidateRect(hwnd, nullptr, TRUE);
}

} // namespace

RECT pixelRect(const Rect& twips, unsigned dpi) {
    const auto pixels = [dpi](int value) { return twipsToPixels(value, static_cast<int>(dpi)); };
    const int x = pixels(twips.left);
    const int y = pixels(twips.top);
    return {x, y, x + pixels(twips.width), y + pixels(twips.height)};
}

// The design's numbers are red + 256 green + 65536 blue, as a COLORREF is.
COLORREF toColorref(Colour colour) {
    if (colour.system != SystemColour::None)
        return GetSysColor(systemIndex(colour.system));
    return static_cast<COLORREF>(colour.rgb & 0xFFFFFF);
}

Win32Control::Win32Control(HWND hwnd, const ControlDesign& design, Win32Window& window)
    : hwnd_(hwnd), design_(design), window_(window), place_(rectOf(design)),
      caption_(wide(design.caption)) {}

Win32Control::~Win32Control() {
    if (ownBrush_)
        DeleteObject(brush_);
}

HBRUSH Win32Control::backBrush() {
    if (!back_)
        return nullptr;
    if (!brush_) {
        // System colours have shared brushes, which must not be deleted.
        ownBrush_ = back_->system == SystemColour::None;
        brush_ = ownBrush_ ? CreateSolidBrush(toColorref(*back_))
                           : GetSysColorBrush(systemIndex(back_->system));
    }
    return brush_;
}

void Win32Control::place() const {
    const RECT box = pixelRect(place_, window_.dpi());
    SetWindowPos(hwnd_, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::place(const Rect& twips) {
    place_ = twips;
    place();
}

// SetWindowTextW sends EN_CHANGE to a text box before it returns, which
// reports the change inside the write.
void Win32Control::setVisible(bool on) {
    // Its own visible style, whether the window is shown or not.
    const bool was = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
    ShowWindow(hwnd_, on ? SW_SHOWNA : SW_HIDE);
    if (on && !was && design_.access.role == Role::Alert)
        window_.noticeShown(hwnd_);
}

void Win32Control::setText(const std::string& text) {
    std::wstring shown = wide(text);
    SetWindowTextW(hwnd_, shown.c_str());
    if (design_.kind == Kind::Button)
        caption_ = std::move(shown);
    // A group box leaves its old caption on screen.
    if (design_.kind == Kind::Frame)
        repaint(hwnd_);
}

std::string Win32Control::text() const {
    return utf8(windowText(hwnd_));
}

void Win32Control::setBackColour(Colour colour) {
    if (back_ == colour)
        return;
    back_ = colour;
    if (ownBrush_)
        DeleteObject(brush_);
    brush_ = nullptr;
    ownBrush_ = false;
    repaint(hwnd_);
}

void Win32Control::setForeColour(Colour colour) {
    if (fore_ == colour)
        return;
    fore_ = colour;
    repaint(hwnd_);
}

void Win32Control::focus() {
    window_.focus(hwnd_);
}

bool Win32Control::hasFocus() const {
    return window_.holdsFocus(hwnd_);
}

void Win32Control::draw(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT box = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    if (HBRUSH brush = backBrush())
        FillRect(dc, &box, brush);
    else
        FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &box, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    COLORREF ink = fore() ? toColorref(*fore()) : GetSysColor(COLOR_BTNTEXT);
    if (item.itemState & ODS_DISABLED)
        ink = GetSysColor(COLOR_GRAYTEXT);
    SetTextColor(dc, ink);
    RECT text = box;
    if (pressed)
        OffsetRect(&text, 1, 1);
    DrawTextW(dc, caption_.c_str(), -1, &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (previous)
        SelectObject(dc, previous);
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&box, -3, -3);
        DrawFocusRect(dc, &box);
    }
}

} // namespace maillor::win32
