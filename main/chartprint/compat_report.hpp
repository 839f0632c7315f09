// The compatibility report file of the chart print module, written after the analysis, and the viewer.
#pragma once

#include "main/charts/chart_vars.hpp"

namespace lum {

void compatibilityReport(Program& p, ChartVars& v);

}  // namespace lum
