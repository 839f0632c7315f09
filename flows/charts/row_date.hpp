// The chart rows' date step, shared by the chart page and the single-chart report.
#pragma once

#include "flows/charts/chart_vars.hpp"
#include "model/chart_days.hpp"

namespace lum {

// Puts the row date (M2, D2, Y3) on a real day: a day past its month's end runs on into the next
// month (and year), as often as needed. With `newYearBanner` a step into January sets the
// "HAPPY NEW YEAR" banner for the row (the chart page shows it over the row's date).
void settleRowDate(Program& p, ChartVars& v, bool newYearBanner);

}  // namespace lum
