#pragma once
// The window in real Windows controls: built from the layout table, with the
// form on it. Notifications of the controls become the form's events.

#include "win32/accessibility.h"
#include "win32/win32_controls.h"
#include "window/host.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>
#include <windows.h>

namespace maillor::win32 {

class Win32Window final : public Toolkit {
  public:
    // Creates the window hidden and builds it through the host, which runs
    // Form_Load. When endsProgram, closing it ends the message loop.
    explicit Win32Window(Services& services, bool endsProgram = true);
    ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void show(int how);
    HWND hwnd() const { return hwnd_; }
    // The control window of a control, for the back end's own tests.
    HWND control(ControlId id) const;
    Form1& form() { return host_->form(); }
    Host& host() { return *host_; }
    // Focuses a control now if the window is shown, else once it is.
    void focus(HWND control);
    bool holdsFocus(HWND control) const;
    // The id of "À propos de Maillor" in the system menu.
    static constexpr UINT kAboutCommand = 0x0010;
    // The notice was shown: once its text is written, it is announced.
    void noticeShown(HWND notice);
    // What screen readers are told of the controls, once one asked; for the
    // back end's tests.
    const Annotations* annotations() const { return annotations_.get(); }
    // Where announcements are read from, once there was one.
    HWND announcer() const { return announcer_; }

    // Toolkit
    std::unique_ptr<Primitive> make(const ControlDesign& design, ToolkitEvents& events,
                                    bool reportsKeys) override;
    void setTitle(const std::string& title) override;
    void announce(const std::string& words) override;
    int outerWidthPixels() const override;
    int outerHeightPixels() const override;
    int dpi() const override { return static_cast<int>(dpi_); }
    void closeWindow() override;

  private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK fieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void subclass(Win32Control& control, WNDPROC proc);
    LRESULT callBase(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void applyFonts();
    HFONT fontFor(const Font& design);
    Win32Control* controlOf(HWND child) const;
    void command(const Win32Control& control, int code);
    LRESULT colours(UINT message, WPARAM wParam, LPARAM lParam);
    void dpiChanged(unsigned dpi, const RECT& suggested);
    void alert(HWND notice);
    void annotate();

    bool endsProgram_;
    HWND hwnd_ = nullptr;
    HWND focus_ = nullptr; // restored when the window is activated again
    unsigned dpi_ = 96;
    std::map<std::tuple<std::wstring, int, bool>, HFONT> fonts_;
    HFONT creatingFont_ = nullptr; // the font of the control being created
    bool optionSeen_ = false;      // an option button is made already
    std::vector<Win32Control*> controls_;
    ToolkitEvents* events_ = nullptr;
    std::unique_ptr<Annotations> annotations_;
    HWND announcer_ = nullptr;
    std::wstring noticeText_;
    std::unique_ptr<Host> host_;
};

} // namespace maillor::win32
