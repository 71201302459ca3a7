#pragma once
// Windows controls behind the control interfaces. Each adapter keeps the
// design's geometry in twips, so the window can place it again at another
// dpi, and its colours, which the window hands to the control when it paints.

#include "window/controls.h"
#include "window/layout.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace maillor::win32 {

COLORREF toColorref(Colour colour);

// A rectangle in twips, in pixels at the given dpi.
RECT pixelRect(int left, int top, int width, int height, unsigned dpi);

// What every control shares, whatever its interface.
class Win32Control {
  public:
    Win32Control(HWND hwnd, const ControlDesign& design, const unsigned& dpi);
    virtual ~Win32Control();
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    HWND hwnd() const { return hwnd_; }
    const ControlDesign& design() const { return design_; }
    const std::optional<Colour>& back() const { return back_; }
    const std::optional<Colour>& fore() const { return fore_; }
    // The brush of the background colour; null when the control has none.
    HBRUSH backBrush();
    // Moves and sizes the control at the window's current dpi.
    void place() const;

  protected:
    void setBack(Colour colour);
    void setFore(Colour colour);
    void setEnabledState(bool on);
    void setVisibleState(bool on);
    bool enabledState() const;
    bool visibleState() const;

    HWND hwnd_;
    const ControlDesign& design_;
    const unsigned& dpi_;
    int left_, top_, width_, height_; // twips

  private:
    std::optional<Colour> back_;
    std::optional<Colour> fore_;
    HBRUSH brush_ = nullptr;
    bool ownBrush_ = false;
};

template <class Interface> class Widget : public Interface, public Win32Control {
  public:
    using Win32Control::Win32Control;
    void setEnabled(bool on) override { setEnabledState(on); }
    bool enabled() const override { return enabledState(); }
    void setVisible(bool on) override { setVisibleState(on); }
    bool visible() const override { return visibleState(); }
    void setBackColor(Colour colour) override { setBack(colour); }
    void setForeColor(Colour colour) override { setFore(colour); }
};

class Win32TextBox final : public Widget<TextBox> {
  public:
    Win32TextBox(HWND hwnd, const ControlDesign& design, const unsigned& dpi);
    const std::string& text() const override { return text_; }
    void setText(const std::string& text) override;
    void setFocus() override;
    // On EN_CHANGE: takes the control's text and, when it really changed,
    // raises the change.
    void changed();

    std::function<void()> onChange;

  private:
    std::string text_;
};

class Win32Label final : public Widget<Label> {
  public:
    Win32Label(HWND hwnd, const ControlDesign& design, const unsigned& dpi);
    const std::string& caption() const override { return caption_; }
    void setCaption(const std::string& caption) override;
    void setWidth(int twips) override;

  private:
    std::string caption_;
};

class Win32Button final : public Widget<Button> {
  public:
    Win32Button(HWND hwnd, const ControlDesign& design, const unsigned& dpi);
    const std::string& caption() const override { return caption_; }
    // Draws an owner-drawn button in its own background colour.
    void draw(const DRAWITEMSTRUCT& item);

  private:
    std::string caption_;
    std::wstring wideCaption_;
};

class Win32CheckBox final : public Widget<CheckBox> {
  public:
    using Widget::Widget;
    bool checked() const override;
    void setChecked(bool on) override;
};

class Win32OptionButton final : public Widget<OptionButton> {
  public:
    Win32OptionButton(HWND hwnd, const ControlDesign& design, const unsigned& dpi);
    bool selected() const override { return selected_; }
    void setSelected(bool on) override;
    // On BN_CLICKED: a click only when the selection moved to this button.
    void clicked();

    std::vector<Win32OptionButton*> group; // the others of its frame
    std::function<void()> onSelect;

  private:
    void select();
    bool selected_;
};

class Win32Frame final : public Widget<Frame> {
  public:
    using Widget::Widget;
    void setCaption(const std::string& caption) override;
    void setGeometry(int left, int top, int width, int height) override;
    void bringToFront() override;
};

} // namespace maillor::win32
