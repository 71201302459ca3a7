#pragma once
// The window in real Windows controls: built from the layout table, with the
// form on it. Notifications of the controls become the form's events.

#include "win32/win32_controls.h"
#include "window/control_list.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>
#include <windows.h>

namespace maillor::win32 {

class Win32Window final : public ControlList<Win32Control>, public Window {
  public:
    // Creates the window hidden, builds its controls, binds the form, wires the
    // events and runs Form_Load. When endsProgram, closing it ends the message
    // loop.
    explicit Win32Window(Services& services, bool endsProgram = true);
    ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void show(int how);
    HWND hwnd() const { return hwnd_; }
    // The control window of a control, for the back end's own tests.
    HWND control(ControlId id) const;
    unsigned dpi() const { return dpi_; }
    Form1& form() { return *form_; }

    // ControlSet
    Window& window() override { return *this; }

    // Window
    void setTitle(const std::string& title) override;
    const std::string& title() const override { return title_; }
    int outerWidth() const override;
    int outerHeight() const override;
    void unload() override;

  private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR data);
    static LRESULT CALLBACK fieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR data);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void build();
    void wire();
    void applyFonts();
    HFONT fontFor(const Font& design);
    Win32Control* controlOf(HWND child) const;
    void command(Win32Control& control, int code);
    LRESULT colours(UINT message, WPARAM wParam, LPARAM lParam);
    void dpiChanged(unsigned dpi, const RECT& suggested);

    bool endsProgram_;
    HWND hwnd_ = nullptr;
    HWND focus_ = nullptr; // restored when the window is activated again
    unsigned dpi_ = 96;
    std::map<std::tuple<std::wstring, int, bool>, HFONT> fonts_;
    HFONT creatingFont_ = nullptr; // the font of the control being created
    std::unique_ptr<Form1> form_;
    std::string title_;
};

} // namespace maillor::win32
