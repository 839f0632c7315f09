#include "main/chartprint/compat_report.hpp"

namespace lum {

// Not built yet: returns at once.
void compatibilityReport(Program&, ChartVars&) {}

}  // namespace lum
