// The single-chart report file of the chart print module: the report screen, the file, the viewer.
#pragma once

#include "flows/charts/chart_vars.hpp"

namespace lum {

void singleChartReport(Program& p, ChartVars& v);

// An upper bound of the size in bytes of a report of `rows` rows for a name of `nameLength`
// characters: its heading and closing lines, every row, and the holiday and birthday lines.
double singleReportBytes(float rows, size_t nameLength);

}  // namespace lum
