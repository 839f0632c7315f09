#include "main/chartprint/single_report.hpp"

namespace lum {

// Not built yet: returns at once.
void singleChartReport(Program&, ChartVars&) {}

}  // namespace lum
