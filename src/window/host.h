#pragma once
// The one host of the window, whatever toolkit draws it: it makes every
// control of the layout table through the toolkit, puts the shared adapters
// over them, binds Form1, wires the events and option groups, and runs
// Form_Load. A back end supplies only the Toolkit of window/primitives.h.

#include "window/about.h"
#include "window/adapters.h"
#include "window/form1.h"
#include "window/primitives.h"
#include "window/results.h"
#include "window/services.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace maillor {

class Host final : public ControlSet, public Window, public ToolkitEvents, private FormEvents {
  public:
    Host(Toolkit& toolkit, Services& services);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    Form1& form() { return *form_; }
    // The toolkit's control of a row.
    Primitive& primitive(ControlId id) const { return *primitives_[index(id)]; }
    // The adapter of a row, whatever its kind.
    Control& control(ControlId id) const { return *adapters_.at(index(id)); }

    // ControlSet
    TextBox& textBox(ControlId id) override { return as<TextBox>(id); }
    Label& label(ControlId id) override { return as<Label>(id); }
    Button& button(ControlId id) override { return as<Button>(id); }
    CheckBox& checkBox(ControlId id) override { return as<CheckBox>(id); }
    OptionButton& optionButton(ControlId id) override { return as<OptionButton>(id); }
    Frame& frame(ControlId id) override { return as<Frame>(id); }
    Window& window() override { return *this; }

    // Window
    void setTitle(const std::string& title) override;
    const std::string& title() const override { return title_; }
    int outerWidth() const override;
    int outerHeight() const override;
    void unload() override { toolkit_.closeWindow(); }

    // ToolkitEvents
    void changed(ControlId id) override;
    void clicked(ControlId id) override;
    void keyDown(ControlId id, int keyCode, int shift) override;
    void help() override;

  private:
    // FormEvents
    void change(ControlId id) override;
    void click(ControlId id) override;
    void typed(ControlId id) override;
    void disablingFocused(ControlId id) override;

    // What the fields hold before a press, when a screen reader listens.
    std::optional<Results> beforePress();
    void announce(const std::optional<Results>& results);

    static std::size_t index(ControlId id) { return static_cast<std::size_t>(id); }
    template <class T> T& as(ControlId id) const;

    Toolkit& toolkit_;
    Services& services_;
    // The coordinate field the user last typed in.
    ControlId lastTyped_ = ControlId::Text1;
    std::vector<std::unique_ptr<Primitive>> primitives_;
    std::vector<std::unique_ptr<Control>> adapters_;
    std::unique_ptr<Form1> form_;
    std::string title_;
};

} // namespace maillor
