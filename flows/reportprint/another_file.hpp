// The report-file print module's prompt for another file.
#pragma once

#include "flows/program.hpp"

namespace lum {

// "Another? (Y/N)": returns after "Y"; after "N" (with the report list file present) deletes the
// list file and restarts the program.
void LMANOTHER(Program& p);

}  // namespace lum
