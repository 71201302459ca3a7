#pragma once
// The controls a back end built, one per row of the layout table and in its
// order, handed to the form by id. Element is the back end's own base of its
// controls.

#include "window/form1.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace maillor {

template <class Element> class ControlList : public ControlSet {
  public:
    TextBox& textBox(ControlId id) override { return as<TextBox>(id); }
    Label& label(ControlId id) override { return as<Label>(id); }
    Button& button(ControlId id) override { return as<Button>(id); }
    CheckBox& checkBox(ControlId id) override { return as<CheckBox>(id); }
    OptionButton& optionButton(ControlId id) override { return as<OptionButton>(id); }
    Frame& frame(ControlId id) override { return as<Frame>(id); }

  protected:
    ~ControlList() = default;

    // The control of a row, as the kind the caller takes it for.
    template <class T> T& as(ControlId id) const {
        auto* control = dynamic_cast<T*>(controls_.at(static_cast<std::size_t>(id)).get());
        if (!control)
            throw std::logic_error("control of another kind: " + std::string(designOf(id).name));
        return *control;
    }

    std::vector<std::unique_ptr<Element>> controls_;
};

} // namespace maillor
