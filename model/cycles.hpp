// The cycle functions: from the days V between a birth date and a charted day to what a chart row
// shows for each of the three cycles (mark position, capability percent, day in cycle). Both chart
// modules call these; the chart print module knows them as FNALP, FNGLP, FNBLP, FNCLP and FNDLP,
// the chart screen module as FNALG and FNGLG.
//
// Every single-precision step is a separate float operation, rounded before the next; the double
// steps are done in double. The build keeps -ffp-contract=off so nothing is fused.
#pragma once

namespace lum {

// The chart rows' constant P: the double nearest to 6.28318530717961 (bits 0x401921FB54442D33),
// slightly above 2 pi. It is not the library's 2 pi.
inline constexpr double kCycleP = 6.28318530717961;

// Cycle lengths in days.
inline constexpr float kPhysicalDays = 23.0f;
inline constexpr float kEmotionalDays = 28.0f;
inline constexpr float kIntellectualDays = 33.0f;

// Mark position of the cycle of length Z on day V: a whole number 0 to 27, 13 on the median.
float markPosition(float V, double P, float Z);
// Capability percent (-100 to 100) of the cycle of length Z on day V, from the whole quotient V/Z.
float capabilityPercent(float V, double P, float Z);
// Day in the cycle of length L on day V: (V - L * floor(V / L)) + 1, all in single precision.
float dayInCycle(float V, float L);

// The chart modules' own names for them: the two modules' names for one function are that function.
inline constexpr auto& FNALP = markPosition;
inline constexpr auto& FNALG = markPosition;
inline constexpr auto& FNGLP = capabilityPercent;
inline constexpr auto& FNGLG = capabilityPercent;
inline float FNBLP(float V) {
    return dayInCycle(V, kEmotionalDays);
}
inline float FNCLP(float V) {
    return dayInCycle(V, kPhysicalDays);
}
inline float FNDLP(float V) {
    return dayInCycle(V, kIntellectualDays);
}

}  // namespace lum
