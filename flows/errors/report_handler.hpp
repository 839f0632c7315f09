// The modules' error handlers: one error-report line appended per trapped error.
#pragma once

#include <string>

#include "flows/program.hpp"

namespace lum {

// Arms a handler that appends the error-report line to `file`:
//   " Program Error  53 in line: 0 Error Line 98 on 12-13-2026 at 15:17:11" CR LF
// Its four statements (file number, open, write, close) carry the numbers first .. first + 3 of
// the arming module.
void armReportHandler(Program& p, const std::string& file, int first);

// The chart print module's start-up handler: sets ELINE to 25, writes nothing, and the flow goes
// on with the next statement.
void armStartUpHandler(Program& p, float& ELINE);

}  // namespace lum
