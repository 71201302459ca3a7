#include "window/results.h"

namespace maillor {
namespace {

using enum ControlId;

// In the order a user reads them: grads, then degrees, latitude first.
constexpr std::array<ControlId, 8> kFields{Text1,   Text2,   Text3_0, Text3_1,
                                           Text3_2, Text4_0, Text4_1, Text4_2};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

Results::Results(ControlSet& controls) : controls_(controls) {
    for (std::size_t i = 0; i < kFields.size(); ++i)
        before_[i] = controls.textBox(kFields[i]).text();
}

std::string Results::spoken() const {
    std::string words;
    const auto add = [&](std::string_view name, const std::string& value) {
        if (!words.empty())
            words += " ; ";
        words.append(name).append(" ").append(value);
    };
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const std::string& now = controls_.textBox(kFields[i]).text();
        if (now != before_[i] && !now.empty())
            add(designOf(kFields[i]).access.name, now);
    }
    if (words.empty())
        return words;
    if (const std::string code = trimmed(controls_.label(Label1).caption()); !code.empty())
        add("maille MEN", code);
    return words;
}

} // namespace maillor
