/*
 * Computes each chart row's cycle values from the days V, keeping every single-precision step in
 * its own float and the sine parts in double.
 */
#include "model/cycles.hpp"

#include <cmath>

namespace lum {

float markPosition(float V, double P, float Z) {
    const float q = V / Z;
    const float whole = std::floor(q);
    // Only the cycle's fraction feeds the sine: V = 46, Z = 23 gives f = 0, sin 0 = 0, and
    // floor(13.5 * 1) = 13, the median.
    const float f = q - whole;  // fractional part, 0 <= f < 1
    const double a = P * static_cast<double>(f);
    const double s = std::sin(a);
    const double sum = s + 1.0;
    const double x = 13.5 * sum;
    return static_cast<float>(std::floor(x));
}

float capabilityPercent(float V, double P, float Z) {
    const float q = V / Z;  // the whole quotient, not its fraction
    const double a = P * static_cast<double>(q);
    const double percent = 100.0 * std::sin(a);
    return static_cast<float>(percent);
}

float dayInCycle(float V, float L) {
    const float q = V / L;
    const float n = std::floor(q);
    const float cycles = L * n;
    const float rest = V - cycles;
    return rest + 1.0f;
}

}  // namespace lum
