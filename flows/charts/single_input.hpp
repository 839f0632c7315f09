// The single-chart input of both chart modules: from key "1" of the chart menu to the moment the
// days lived at the chart's start are known. It asks the name, looks the person up, shows the
// chart introduction page, asks the start date (the chart print module also the number of
// months), takes the birth date from the record or the keyboard, files a new person on request,
// offers "Any changes", and refuses a birth date after the start date.
#pragma once

#include "flows/charts/chart_vars.hpp"

namespace lum {

// Returns when the chart can follow, with NE_s, p.g.V, J, M1/D1/Y2 (birth date), M2/D2/Y3 (start
// date), DTP and (chart print) THISDATE_s set. A birth date after the start date loops back to
// the name prompt (chart screen) or writes the flag file and re-enters the chart print module.
void singleChartInput(Program& p, ChartVars& v);

// The rows of a number of months of 30.5 days, rounded.
float rowsForMonths(double months);
// The number of rows that the months question's answer gives: the answer's integer part (0 taken
// as 1) times 30.5, rounded.
float monthsToRows(const std::string& answer);

}  // namespace lum
