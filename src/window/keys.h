#pragma once
// The keys the form's key handlers know, by their virtual-key codes, and the
// bits of the modifier state they receive. Each toolkit maps its own key
// events to these.

namespace maillor::keys {

inline constexpr int kEnter = 13;
inline constexpr int kUp = 38;
inline constexpr int kDown = 40;

inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;

} // namespace maillor::keys
