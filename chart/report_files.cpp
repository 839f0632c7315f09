/*
 * Keeps the chart module's reports inside the "graphs" folder. CHECKDIRLP makes the folder and
 * openReportFile opens a name within it. PFSLP hands the name in FILENAME$ to the viewer, while
 * reportNotWritten shows that name and then empties it. LMANOTHER is a Y/N prompt.
 */
#include "chart/report_files.hpp"

#include "platform/commands.hpp"

namespace lum {

void CHECKDIRLP(Program& p) {
    Runtime& rt = p.rt;
    IF(20050, !rt.dirExists("graphs")) {
        S(20051, rt.mkdir("graphs"));
    }
}

void openReportFile(Runtime& rt, const std::string& name, int number) {
    // Both '/' and '\' are refused, so "a\b.txt" raises the error before any file is opened.
    if (name.find_first_of("/\\") != std::string::npos) raise(err::BadFileName);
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
    // With width 76 the room is 76 - 35 - 1 = 40, so a 50-character name keeps its first 19 and
    // last 18 characters around "...". A width of 36 or less leaves room 0: only "..." is placed,
    // and the line is then cut to width.
    const size_t room = width > kBefore.size() + kAfter.size() ? width - kBefore.size() - kAfter.size() : 0;
    std::string shown = name;
    if (shown.size() > room) {
        const size_t keep = room > kCut.size() ? room - kCut.size() : 0;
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

void LMANOTHER(Program& p) {
    Runtime& rt = p.rt;
    std::string IN_s;
    S(20070, rt.beep());
    S(20071, rt.locate(39, 1));
    S(20072, rt.print(std::string(79, ' ')));
    S(20073, rt.locate(43, 28));
    S(20074, rt.color(15));
    S(20075, rt.print("Another? (Y/N)"));
    S(20076, IN_s = "");
answer:
    S(20077, rt.waitKeyPress());
    S(20078, IN_s = upper(rt.inkey()));
    // Any key other than Y or N, after upper-casing, is dropped and waited for again.
    IF(20079, IN_s != "Y" && IN_s != "N") {
        S(20080, IN_s = "");
        goto answer;
    }
    // An N with no list file present takes neither branch and goes back to waiting for a key.
    IF(20081, IN_s == "N" && rt.fileExists("graphs\\filedata.dat")) {
        S(20082, rt.kill("graphs\\filedata.dat"));
        S(20083, rt.closeAll());
        S(20084, rt.restart());
    }
    IF(20085, IN_s == "Y") {
        S(20086, rt.locate(42, 1));
        S(20087, rt.print(std::string(79, ' ')));
        S(20088, rt.locate(43, 1));
        S(20089, rt.print(std::string(79, ' ')));
        return;
    }
    S(20090, IN_s = "");
    goto answer;
}

}  // namespace lum
