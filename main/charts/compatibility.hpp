// The compatibility analysis of two persons, shared by both chart modules, with its result screen.
#pragma once

#include "main/charts/chart_vars.hpp"

namespace lum {

void compatibilityAnalysis(Program& p, ChartVars& v);

}  // namespace lum
