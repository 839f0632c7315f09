// The chart print module's flag file: left by the module before it enters itself again, it makes
// the next entry skip the intro screen once.
#pragma once

#include <string_view>

#include "flows/charts/chart_vars.hpp"

namespace lum {

inline constexpr std::string_view kFlagFileName = "skipit.flg";

// Writes the flag file ("skipit" and a line end) on the lowest free file number (XXX, 0 again
// afterwards).
void writeFlagFile(Program& p, ChartVars& v);

}  // namespace lum
