// The compatibility report file of the chart print module, written after the analysis, and the viewer.
#pragma once

#include "flows/charts/chart_vars.hpp"

namespace lum {

// Writes the compatibility report "graphs\" + TIMENOW$ + "CP " + A1$ + " and " + B1$ + ".TXT" from
// the values the analysis left in `v`, shows it in the viewer and empties FILENAME$.
void compatibilityReport(Program& p, ChartVars& v);

// The full weekday or month name of a three-letter abbreviation ("Wed" -> "Wednesday"); any
// other text comes back unchanged.
std::string fullDateName(const std::string& abbreviation);

}  // namespace lum
