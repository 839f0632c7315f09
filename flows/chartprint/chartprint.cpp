// The chart print module: its entry with the intro screen (skipped once after the module restarts
// itself), the chart menu, the transfers and the closing prompt.
#include <array>

#include "flows/chartprint/compat_report.hpp"
#include "flows/chartprint/flag_file.hpp"
#include "flows/chartprint/report_files.hpp"
#include "flows/chartprint/single_report.hpp"
#include "flows/charts/chart_frame.hpp"
#include "flows/charts/compatibility.hpp"
#include "flows/charts/single_input.hpp"
#include "flows/errors/report_handler.hpp"
#include "flows/module_steps.hpp"
#include "flows/modules.hpp"
#include "model/texts.hpp"

namespace lum {

const ChartModuleTraits kChartPrintTraits{
    "error_reports\\LumPrint.err", 8490, "%%%", 79, '%', true, singleReportRowsFit, writeFlagFile,
};

namespace {

// The intro screen's note lines: screen row and the text from column 16.
struct NoteLine {
    int row;
    const char* text;
};
constexpr std::array<NoteLine, 6> kIntroNotes = {{
    {12, "NOTE: This version WILL load the Notepad.exe "},
    {13, "from where you can print the report to your   "},
    {14, "printer.  This gives you a better looking     "},
    {15, "report than the LPRINT method.                "},
    {16, " Have Fun!                                    "},
    {17, "                                              "},
}};

[[noreturn]] void closingPrompt(Program& p, ChartVars& v);

}  // namespace

void chartPrintModule(Program& p) {
    Runtime& rt = p.rt;
    ChartVars v;
    windowIconAndTitle(p, kModuleIcon, "Lumivar Print Graph Module", 8001);
    S(8004, p.reset(); v = {});
    bindHelpKey(p, 6, 8005);
    S(8008, v.kind = ChartModuleKind::Print);
    CHECKDIRLP(p);
    S(8009, v.CDATE_s = kCopyrightYears);
    // The flag file left by the module's own restart skips the intro screen once.
    IF(8010, rt.fileExists(kFlagFileName)) {
        S(8011, rt.kill(kFlagFileName));
        goto startUp;
    }
    S(8012, rt.bload("overlays\\loadprnt.bsv"));
    S(8013, rt.color(15));
    for (size_t i = 0; i < kIntroNotes.size(); ++i) {
        S(8014, rt.locate(kIntroNotes[i].row, 7));
        if (i == 0) {
            S(8015, rt.printLn(std::string(1, '\xb3'), Tab{16}, kIntroNotes[i].text));
        } else {
            S(8016, rt.print(std::string(1, '\xb3'), Tab{16}, kIntroNotes[i].text));
        }
    }
    S(8017, rt.locate(23, 55));
    S(8018, rt.waitKey());

startUp:
    S(8020, armStartUpHandler(p, v.ELINE));
    S(8021, v.ELINE = 25);
    S(8022, v.TIMENOW1_s = rt.date());
    S(8023,
      v.TIMENOW_s = mid(v.TIMENOW1_s, 7, 4) + "-" + mid(v.TIMENOW1_s, 1, 3) + mid(v.TIMENOW1_s, 4, 2) + "_");
    chartEntrySteps(p, v);

    // The chart menu.
    chartMenuLines(p);
    chartMenuItem(p, 19, 40, "5", 13, " OOPs, Wanted Screen Verson", 11);
    chartMenuItem(p, 20, 40, "6", 10, " Print Charts.", 14);
    chartMenuVersion(p, "----PRINTER VERSION----");
key:
    S(8070, v.KY_s = rt.waitKey());
    IF(8071, v.KY_s == "\x1b") {
        S(8072, rt.closeAll());
        S(8073, rt.immediateExit());
    }
    IF(8074, v.KY_s < "1" || v.KY_s > "6") goto key;
    S(8075, v.KY = static_cast<float>(valueOf(v.KY_s)));
    S(8076, rt.showCursor(true));

    // The transfers.
    IF(8080, v.KY == 1) {
        singleChartInput(p, v);
        singleChartReport(p, v);
        closingPrompt(p, v);
    }
    IF(8081, v.KY == 2) {
        compatibilityAnalysis(p, v);
        compatibilityReport(p, v);
        closingPrompt(p, v);
    }
    chartTransfer(p, v);
    goto key;
}

namespace {

// "Another chart? (Y/n) ": Esc ends the program, "N" goes to the launcher, "Y" or Enter restarts
// the module with the flag file, so the intro screen is skipped.
[[noreturn]] void closingPrompt(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    S(8300, v.M_s = "Another chart? (Y/n) "; v.KY_s = "");
    S(8301, rt.locate(25, 1));
    S(8302, rt.print(repeat(70, ' ')));
    S(8303, rt.locate(25, 1));
    S(8304, rt.color(15));
    S(8305, rt.print(v.M_s));
    S(8306, v.LASTLINE = 0);
    S(8307, rt.color(7, 0));
key:
    S(8308, v.KY_s = rt.waitInkey());
    IF(8309, v.KY_s == "\x1b") {
        S(8310, rt.closeAll());
        S(8311, rt.immediateExit());
    }
    IF(8312, v.KY_s == "\r") S(8313, v.KY_s = "Y");
    IF(8314, v.KY_s == "N" || v.KY_s == "n") {
        S(8315, rt.cls());
        S(8316, rt.closeAll());
        S(8317, rt.gotoModule(Module::Launcher));
    }
    IF(8318, v.KY_s == "Y" || v.KY_s == "y") {
        writeFlagFile(p, v);
        S(8319, rt.closeAll());
        S(8320, rt.cls());
        S(8321, rt.gotoModule(Module::ChartPrint));
    }
    goto key;
}

}  // namespace

}  // namespace lum
