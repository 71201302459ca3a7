#pragma once
// Grads and degrees, with the Paris meridian offset.

namespace maillor {

// Longitude of the Paris meridian east of Greenwich, in grads.
inline constexpr double kParisOffset = 2.5969213;

// Offset added to grads before turning them into degrees.
// degreesFromParis: the degrees are counted from Paris; gradsFromParis: the grads are.
double parisOffset(bool degreesFromParis, bool gradsFromParis);

// (grads + offset) * 180 / 200, in that order.
double gradsToDegrees(double grads, double offset);

// degrees * 200 / 180 - offset, in that order.
double degreesToGrads(double degrees, double offset);

// (minutes / 60 + degrees) + seconds / 3600, in that order; no sign carried.
double dmsToDegrees(double degrees, double minutes, double seconds);

} // namespace maillor
