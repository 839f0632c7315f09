// The single-chart report file of the chart print module: the report screen, the file, the viewer.
#pragma once

#include "main/charts/chart_vars.hpp"

namespace lum {

void singleChartReport(Program& p, ChartVars& v);

}  // namespace lum
