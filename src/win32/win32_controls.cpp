#include "win32/win32_controls.h"

#include "win32/text.h"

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

RECT pixelRect(int left, int top, int width, int height, unsigned dpi) {
    const auto pixels = [dpi](int twips) { return MulDiv(twips, static_cast<int>(dpi), 1440); };
    const int x = pixels(left);
    const int y = pixels(top);
    return {x, y, x + pixels(width), y + pixels(height)};
}

// The design's numbers are red + 256 green + 65536 blue, as a COLORREF is.
COLORREF toColorref(Colour colour) {
    if (colour.system != SystemColour::None)
        return GetSysColor(systemIndex(colour.system));
    return static_cast<COLORREF>(colour.rgb & 0xFFFFFF);
}

Win32Control::Win32Control(HWND hwnd, const ControlDesign& design, const unsigned& dpi)
    : hwnd_(hwnd), design_(design), dpi_(dpi), left_(design.left), top_(design.top),
      width_(design.width), height_(design.height), back_(design.back), fore_(design.fore) {}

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
    const RECT box = pixelRect(left_, top_, width_, height_, dpi_);
    SetWindowPos(hwnd_, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::setBack(Colour colour) {
    if (back_ == colour)
        return;
    back_ = colour;
    if (ownBrush_)
        DeleteObject(brush_);
    brush_ = nullptr;
    ownBrush_ = false;
    repaint(hwnd_);
}

void Win32Control::setFore(Colour colour) {
    if (fore_ == colour)
        return;
    fore_ = colour;
    repaint(hwnd_);
}

void Win32Control::setEnabledState(bool on) {
    if (enabledState() != on)
        EnableWindow(hwnd_, on ? TRUE : FALSE);
}

bool Win32Control::enabledState() const {
    return IsWindowEnabled(hwnd_) != FALSE;
}

// The control's own flag: IsWindowVisible would also answer for its parents.
bool Win32Control::visibleState() const {
    return (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Control::setVisibleState(bool on) {
    if (visibleState() != on)
        ShowWindow(hwnd_, on ? SW_SHOWNA : SW_HIDE);
}

Win32TextBox::Win32TextBox(HWND hwnd, const ControlDesign& design, const unsigned& dpi)
    : Widget(hwnd, design, dpi), text_(design.caption) {}

// SetWindowTextW sends EN_CHANGE before it returns, which runs changed() and
// so the form's change handling inside the write. changed() is called once
// more in case the control sent nothing: it raises no second change.
void Win32TextBox::setText(const std::string& text) {
    if (text == text_)
        return;
    SetWindowTextW(hwnd_, wide(text).c_str());
    changed();
}

void Win32TextBox::setFocus() {
    SetFocus(hwnd_);
}

void Win32TextBox::changed() {
    std::string now = utf8(windowText(hwnd_));
    if (now == text_)
        return;
    text_ = std::move(now);
    if (onChange)
        onChange();
}

Win32Label::Win32Label(HWND hwnd, const ControlDesign& design, const unsigned& dpi)
    : Widget(hwnd, design, dpi), caption_(design.caption) {}

void Win32Label::setCaption(const std::string& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    SetWindowTextW(hwnd_, wide(caption).c_str());
}

void Win32Label::setWidth(int twips) {
    if (twips == width_)
        return;
    width_ = twips;
    place();
}

Win32Button::Win32Button(HWND hwnd, const ControlDesign& design, const unsigned& dpi)
    : Widget(hwnd, design, dpi), caption_(design.caption), wideCaption_(wide(design.caption)) {}

void Win32Button::draw(const DRAWITEMSTRUCT& item) {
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
    DrawTextW(dc, wideCaption_.c_str(), -1, &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (previous)
        SelectObject(dc, previous);
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&box, -3, -3);
        DrawFocusRect(dc, &box);
    }
}

bool Win32CheckBox::checked() const {
    return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32CheckBox::setChecked(bool on) {
    SendMessageW(hwnd_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

Win32OptionButton::Win32OptionButton(HWND hwnd, const ControlDesign& design, const unsigned& dpi)
    : Widget(hwnd, design, dpi), selected_(design.checked) {}

void Win32OptionButton::setSelected(bool on) {
    if (on == selected_)
        return;
    SendMessageW(hwnd_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    if (on)
        select();
    else
        selected_ = false;
}

// An automatic option button has already ticked itself and cleared the
// others; clicking the selected one again, or its focus coming back to it,
// changes nothing and so raises nothing.
void Win32OptionButton::clicked() {
    if (selected_ || SendMessageW(hwnd_, BM_GETCHECK, 0, 0) != BST_CHECKED)
        return;
    select();
}

void Win32OptionButton::select() {
    for (Win32OptionButton* other : group) {
        other->selected_ = false;
        SendMessageW(other->hwnd_, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    selected_ = true;
    if (onSelect)
        onSelect();
}

void Win32Frame::setCaption(const std::string& caption) {
    SetWindowTextW(hwnd_, wide(caption).c_str());
    repaint(hwnd_);
}

void Win32Frame::setGeometry(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    place();
}

void Win32Frame::bringToFront() {
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace maillor::win32
