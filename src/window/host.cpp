#include "window/host.h"

#include "window/twips.h"

#include <stdexcept>
#include <type_traits>

namespace maillor {

namespace {

// The eight fields of the two formats; the mesh entry is not one.
bool isCoordinateField(ControlId id) {
    using enum ControlId;
    for (const ControlId field :
         {Text1, Text2, Text3_0, Text3_1, Text3_2, Text4_0, Text4_1, Text4_2})
        if (id == field)
            return true;
    return false;
}

} // namespace

Host::Host(Toolkit& toolkit, Services& services) : toolkit_(toolkit), services_(services) {
    FormEvents& events = *this;
    for (const ControlDesign& design : layoutTable()) {
        std::unique_ptr<Primitive> made =
            toolkit_.make(design, *this, Form1::hasKeyDown(design.id));
        Primitive& primitive = *made;
        primitives_.push_back(std::move(made));
        if (design.back)
            primitive.setBackColour(*design.back);
        if (design.fore)
            primitive.setForeColour(*design.fore);
        std::unique_ptr<Control> adapter;
        switch (design.kind) {
        case Kind::TextBox:
            adapter = std::make_unique<TextBoxAdapter>(design, primitive, events);
            break;
        case Kind::Label:
            adapter = std::make_unique<LabelAdapter>(design, primitive, events);
            break;
        case Kind::Button:
            adapter = std::make_unique<ButtonAdapter>(design, primitive, events);
            break;
        case Kind::CheckBox:
            adapter = std::make_unique<CheckBoxAdapter>(design, primitive, events);
            break;
        case Kind::OptionButton:
            adapter = std::make_unique<OptionAdapter>(design, primitive, events);
            break;
        case Kind::Frame:
            adapter = std::make_unique<FrameAdapter>(design, primitive, events);
            break;
        }
        adapters_.push_back(std::move(adapter));
    }
    // An option button's group is the others of its container.
    for (const ControlDesign& design : layoutTable()) {
        if (design.kind != Kind::OptionButton)
            continue;
        for (const ControlDesign& other : layoutTable())
            if (other.kind == Kind::OptionButton && other.container == design.container &&
                other.id != design.id)
                as<OptionAdapter>(design.id).group.push_back(&as<OptionAdapter>(other.id));
    }
    toolkit_.made();
    // The first control of the tab order holds the focus.
    for (const ControlDesign& design : layoutTable()) {
        if (takesFocus(design.kind)) {
            primitive(design.id).focus();
            break;
        }
    }
    form_ = std::make_unique<Form1>(*this, services);
    form_->Form_Load();
    // Typing at start-up replaces the default position instead of running into it.
    for (const ControlDesign& design : layoutTable()) {
        if (design.kind == Kind::TextBox && primitive(design.id).hasFocus())
            primitive(design.id).selectAll();
    }
}

Host::~Host() = default;

namespace {

// The kind of row whose adapter is, or implements, T.
template <class T> constexpr Kind kindOf() {
    if constexpr (std::is_base_of_v<T, TextBoxAdapter>)
        return Kind::TextBox;
    else if constexpr (std::is_base_of_v<T, LabelAdapter>)
        return Kind::Label;
    else if constexpr (std::is_base_of_v<T, ButtonAdapter>)
        return Kind::Button;
    else if constexpr (std::is_base_of_v<T, CheckBoxAdapter>)
        return Kind::CheckBox;
    else if constexpr (std::is_base_of_v<T, OptionAdapter>)
        return Kind::OptionButton;
    else {
        static_assert(std::is_base_of_v<T, FrameAdapter>, "not the adapter of one kind of row");
        return Kind::Frame;
    }
}

} // namespace

// Each row's adapter is made for its kind, so the kind tells its type: a
// press of "Calculer" looks its fields up a few dozen times, and a
// dynamic_cast would cost more than all the rest of those lookups.
template <class T> T& Host::as(ControlId id) const {
    Control& control = *adapters_.at(index(id));
    if (designOf(id).kind != kindOf<T>())
        throw std::logic_error("control of another kind: " + std::string(designOf(id).name));
    return static_cast<T&>(control);
}

void Host::setTitle(const std::string& title) {
    title_ = title;
    toolkit_.setTitle(title);
}

int Host::outerWidth() const {
    return pixelsToTwips(toolkit_.outerWidthPixels(), toolkit_.dpi());
}

int Host::outerHeight() const {
    return pixelsToTwips(toolkit_.outerHeightPixels(), toolkit_.dpi());
}

void Host::changed(ControlId id) {
    if (designOf(id).kind == Kind::TextBox && index(id) < adapters_.size())
        as<TextBoxAdapter>(id).changed();
}

void Host::clicked(ControlId id) {
    switch (designOf(id).kind) {
    case Kind::Button:
        if (id == ControlId::Command1 && form_) {
            const std::optional<Results> results = beforePress();
            click(id);
            announce(results);
        } else {
            click(id);
        }
        break;
    case Kind::OptionButton:
        if (index(id) < adapters_.size())
            as<OptionAdapter>(id).clicked();
        break;
    default:
        break; // a check box is asked for its tick when it matters
    }
}

void Host::keyDown(ControlId id, int keyCode, int shift) {
    if (!form_)
        return;
    // Enter in a grads field runs "Calculer".
    const std::optional<Results> results = beforePress();
    form_->keyDown(id, keyCode, shift);
    announce(results);
}

std::optional<Results> Host::beforePress() {
    if (!toolkit_.screenReaderListens())
        return std::nullopt;
    return std::optional<Results>(std::in_place, *this);
}

// What "Calculer" wrote changed where the focus is not: a screen reader is
// told it in words.
void Host::announce(const std::optional<Results>& results) {
    if (!results)
        return;
    if (const std::string words = results->spoken(); !words.empty())
        toolkit_.announce(words);
}

void Host::help() {
    services_.messageBox(aboutText());
}

void Host::typed(ControlId id) {
    if (isCoordinateField(id))
        lastTyped_ = id;
}

// Back to where the user was typing, never onward in the tab order: after
// "Calculer" the next stop is "Quitter", which a second Enter would press.
void Host::disablingFocused(ControlId id) {
    ControlId to = lastTyped_;
    if (to == id || !as<TextBoxAdapter>(to).enabled() || !as<TextBoxAdapter>(to).visible())
        to = ControlId::Text1;
    primitive(to).focus();
    primitive(to).selectAll();
}

// Before Form1 is bound, nothing is wired yet: the toolkit's reports of its
// own start-up states go nowhere.
void Host::change(ControlId id) {
    if (form_)
        form_->change(id);
}

void Host::click(ControlId id) {
    if (form_)
        form_->click(id);
}

} // namespace maillor
