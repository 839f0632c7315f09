// The chart page on screen: 33 rows of a single chart, the chart screen module's continuation of the
// single-chart input.
#pragma once

#include "flows/charts/chart_vars.hpp"

namespace lum {

void chartPage(Program& p, ChartVars& v);

}  // namespace lum
