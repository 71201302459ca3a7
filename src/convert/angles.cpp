#include "convert/angles.h"

namespace maillor {

double parisOffset(bool degreesFromParis, bool gradsFromParis) {
    if (degreesFromParis && !gradsFromParis)
        return -kParisOffset;
    if (gradsFromParis && !degreesFromParis)
        return kParisOffset;
    return 0.0;
}

double gradsToDegrees(double grads, double offset) {
    return (grads + offset) * 180.0 / 200.0;
}

double degreesToGrads(double degrees, double offset) {
    return degrees * 200.0 / 180.0 - offset;
}

double dmsToDegrees(double degrees, double minutes, double seconds) {
    return (minutes / 60.0 + degrees) + seconds / 3600.0;
}

} // namespace maillor
