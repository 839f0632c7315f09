#include "main/charts/compatibility.hpp"

namespace lum {

// Not built yet: returns at once.
void compatibilityAnalysis(Program&, ChartVars&) {}

}  // namespace lum
