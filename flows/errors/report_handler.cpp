/*
 * Arms error handlers on the runtime: the report handler appends one line with the error code and
 * the failing statement's number to its file, and the start-up handler only sets ELINE.
 */
#include "flows/errors/report_handler.hpp"

namespace lum {

void armReportHandler(Program& p, const std::string& file, int first) {
    // file is held by copy, while p is held by reference.
    p.rt.armHandler([&p, file, first] {
        Runtime& rt = p.rt;
        int f = 0;
        S(first, f = rt.freefile());
        S(first + 1, rt.open(file, OpenMode::Append, f));
        S(first + 2, rt.printFileLn(f, " Program Error ", static_cast<float>(rt.errorCode()),
                                    "in line:", 0.0f, "Error Line", static_cast<float>(rt.errorStatement()),
                                    "on ", rt.date(), " at ", rt.time()));
        S(first + 3, rt.close(f));
    });
}

void armStartUpHandler(Program& p, float& ELINE) {
    p.rt.armHandler([&p, &ELINE] {
        Runtime& rt = p.rt;
        S(8990, ELINE = 25);
    });
}

}  // namespace lum
