#pragma once
// A Windows control behind the primitives of window/primitives.h. It keeps
// its place in twips, so the window can place it again at another dpi, and
// its colours, which the window hands to the control when it paints.

#include "window/primitives.h"

#include <optional>
#include <string>
#include <windows.h>

namespace maillor::win32 {

class Win32Window;

COLORREF toColorref(Colour colour);

// A rectangle in twips, in pixels at the given dpi.
RECT pixelRect(const Rect& twips, unsigned dpi);

class Win32Control final : public Primitive {
  public:
    Win32Control(HWND hwnd, const ControlDesign& design, Win32Window& window);
    ~Win32Control() override;
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    // Primitive. A text box sends EN_CHANGE from inside SetWindowTextW.
    void setText(const std::string& text) override;
    std::string text() const override;
    void setEnabled(bool on) override { EnableWindow(hwnd_, on ? TRUE : FALSE); }
    void setVisible(bool on) override;
    // Kept for WM_CTLCOLOR* and the owner-drawn buttons, which paint with them.
    void setBackColour(Colour colour) override;
    void setForeColour(Colour colour) override;
    void place(const Rect& twips) override;
    void raise() override {
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Given once the window is shown.
    void focus() override;
    bool hasFocus() const override;
    void selectAll() override { SendMessageW(hwnd_, EM_SETSEL, 0, -1); }
    void setChecked(bool on) override {
        SendMessageW(hwnd_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    bool checked() const override { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

    HWND hwnd() const { return hwnd_; }
    const ControlDesign& design() const { return design_; }
    const std::optional<Colour>& back() const { return back_; }
    const std::optional<Colour>& fore() const { return fore_; }
    // The brush of the background colour; null when the control has none.
    HBRUSH backBrush();
    // Moves and sizes the control at the window's current dpi.
    void place() const;
    // Draws an owner-drawn button in its own background colour.
    void draw(const DRAWITEMSTRUCT& item);
    // The control class's procedure, once the window replaced it.
    WNDPROC baseProc() const { return baseProc_; }
    void setBaseProc(WNDPROC proc) { baseProc_ = proc; }

  private:
    HWND hwnd_;
    const ControlDesign& design_;
    Win32Window& window_;
    Rect place_;
    std::wstring caption_; // what an owner-drawn button draws
    std::optional<Colour> back_;
    std::optional<Colour> fore_;
    HBRUSH brush_ = nullptr;
    bool ownBrush_ = false;
    WNDPROC baseProc_ = nullptr;
};

} // namespace maillor::win32
