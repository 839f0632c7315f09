/*
 * Builds the error report line and arms the runtime's error handlers: armReportHandler appends one
 * line to the given file under statement numbers first to first + 3; armStartUpHandler only sets
 * ELINE to 25.
 */
#include "main/errors/report_handler.hpp"

namespace lum {

std::string errorReportLine(int code, int statement, const std::string& date, const std::string& time) {
    return " Program Error " + numberText(static_cast<float>(code)) + " in line:" + numberText(0.0f) +
           " Error Line" + numberText(static_cast<float>(statement)) + " on " + date + " at " + time;
}

void armReportHandler(Program& p, const std::string& file, int first) {
    // p is captured by reference, so the Program must outlive the armed handler; file and first
    // are captured by value.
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
    // ELINE is captured by reference and must outlive the handler.
    p.rt.armHandler([&p, &ELINE] {
        Runtime& rt = p.rt;
        S(8990, ELINE = 25);
    });
}

}  // namespace lum
