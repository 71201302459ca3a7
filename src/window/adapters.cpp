#include "window/adapters.h"

namespace maillor {

template <class I> void Adapter<I>::setEnabled(bool on) {
    if (on == enabled_)
        return;
    if (!on && primitive_.hasFocus())
        events_.disablingFocused(design_.id);
    enabled_ = on;
    primitive_.setEnabled(on);
}

template <class I> void Adapter<I>::setVisible(bool on) {
    if (on == visible_)
        return;
    visible_ = on;
    primitive_.setVisible(on);
}

// A caption or a place already shown costs the toolkit nothing.
template <class I> void Adapter<I>::showCaption(const std::string& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    primitive_.setText(caption);
}

template <class I> void Adapter<I>::moveTo(const Rect& place) {
    if (place == place_)
        return;
    place_ = place;
    primitive_.place(place_);
}

template class Adapter<TextBox>;
template class Adapter<Label>;
template class Adapter<Button>;
template class Adapter<CheckBox>;
template class Adapter<OptionButton>;
template class Adapter<Frame>;

void TextBoxAdapter::setText(const std::string& text) {
    if (text == text_)
        return;
    reported_ = false;
    writing_ = true;
    primitive_.setText(text);
    // A toolkit that reported nothing from inside the write is asked now.
    if (!reported_)
        changed();
    writing_ = false;
}

void TextBoxAdapter::changed() {
    reported_ = true;
    std::string now = primitive_.text();
    if (now == text_)
        return;
    text_ = std::move(now);
    if (!writing_)
        events_.typed(design_.id);
    events_.change(design_.id);
}

void OptionAdapter::setSelected(bool on) {
    if (on == selected_)
        return;
    if (on) {
        select();
        return;
    }
    selected_ = false;
    primitive_.setChecked(false);
}

void OptionAdapter::clicked() {
    if (selected_ || !primitive_.checked())
        return;
    select();
}

// Marked selected first: a toolkit may report the click from inside
// setChecked, which then finds nothing to do.
void OptionAdapter::select() {
    selected_ = true;
    primitive_.setChecked(true);
    for (OptionAdapter* other : group) {
        if (!other->selected_)
            continue;
        other->selected_ = false;
        other->primitive_.setChecked(false);
    }
    events_.click(design_.id);
}

} // namespace maillor
