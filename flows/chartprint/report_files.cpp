/*
 * Report-file helpers shared by the chart print reports. FILENAME$ links them: discardReport
 * deletes that file, reportNotWritten shows the name and then empties it, and PFSLP opens it in
 * the viewer. A caller that discards a report must therefore call discardReport before
 * reportNotWritten.
 */
#include "flows/chartprint/report_files.hpp"

#include "platform/commands.hpp"
#include "platform/numbers.hpp"

namespace lum {

void CHECKDIRLP(Program& p) {
    Runtime& rt = p.rt;
    IF(20050, !rt.dirExists("graphs")) {
        S(20051, rt.mkdir("graphs"));
    }
}

// An empty name holds no separator and passes; "sub/x.txt" and "sub\x.txt" both fail.
bool plainFileName(const std::string& name) {
    return name.find_first_of("/\\") == std::string::npos;
}

void openReportFile(Runtime& rt, const std::string& name, int number) {
    if (!plainFileName(name)) raise(err::BadFileName);
    rt.open("graphs\\" + name, OpenMode::Output, number);
}

void PFSLP(Program& p) {
    Runtime& rt = p.rt;
    std::string PATH_s;
    S(20060, PATH_s = notepadCommand("graphs\\" + p.g.FILENAME_s));
    S(20061, rt.shell(PATH_s));
}

std::string reportNotWrittenText(const std::string& name, size_t width) {
    static constexpr std::string_view kBefore = "Your Report could NOT be written: \"";
    static constexpr std::string_view kAfter = "\"";
    static constexpr std::string_view kCut = "...";
    const size_t room = width > kBefore.size() + kAfter.size() ? width - kBefore.size() - kAfter.size() : 0;
    std::string shown = name;
    if (shown.size() > room) {
        const size_t keep = room > kCut.size() ? room - kCut.size() : 0;
        // With width 79 the room is 43 and keep is 40, so a 60-character name shows its first 20
        // characters, "..." and its last 20.
        shown = name.substr(0, keep - keep / 2) + std::string(kCut) + name.substr(name.size() - keep / 2);
    }
    std::string line = (std::string(kBefore) + shown + std::string(kAfter)).substr(0, width);
    line.resize(width, ' ');  // it covers whatever stood on the row
    return line;
}

void reportNotWritten(Program& p, int row, int col, int width) {
    Runtime& rt = p.rt;
    S(20062, rt.locate(row, col));
    S(20063, rt.color(12));
    S(20064, rt.print(reportNotWrittenText(p.g.FILENAME_s, static_cast<size_t>(width))));
    S(20065, p.g.FILENAME_s = "");
}

void discardReport(Program& p, int number) {
    Runtime& rt = p.rt;
    S(20066, rt.close(number));
    S(20067, rt.kill("graphs\\" + p.g.FILENAME_s));
}

// With row 10 and the cursor on row 16, rows 10 to 15 are blanked. A cursor on row 10 or above
// blanks nothing before the line is shown.
void reportCutShown(Program& p, int row, int col, int width) {
    Runtime& rt = p.rt;
    int below = row;
    S(20068, below = rt.csrlin());
    for (int shown = row; shown < below; ++shown) {
        S(20069, rt.locate(shown, col); rt.print(repeat(width, ' ')));
    }
    reportNotWritten(p, row, col, width);
}

}  // namespace lum
