/*
 * The free number is taken, opened, written and closed in one pass, and XXX returns to 0 once the
 * file is closed.
 */
#include "flows/chartprint/flag_file.hpp"

namespace lum {

void writeFlagFile(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    S(11130, v.XXX = static_cast<int16_t>(rt.freefile()));
    S(11131, rt.open(kFlagFileName, OpenMode::Output, v.XXX));
    S(11132, rt.printFileLn(v.XXX, "skipit"));
    S(11133, rt.close(v.XXX));
    S(11134, v.XXX = 0);
}

}  // namespace lum
