#include "main/chartscreen/chart_page.hpp"

namespace lum {

// Not built yet: returns at once.
void chartPage(Program&, ChartVars&) {}

}  // namespace lum
