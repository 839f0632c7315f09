// The chart screen module: its entry, the chart menu, the transfers and the closing prompt.
#include "flows/charts/chart_frame.hpp"
#include "flows/charts/compatibility.hpp"
#include "flows/charts/single_input.hpp"
#include "flows/chartscreen/chart_page.hpp"
#include "flows/errors/report_handler.hpp"
#include "flows/module_steps.hpp"
#include "flows/modules.hpp"
#include "model/texts.hpp"

namespace lum {

const ChartModuleTraits kChartScreenTraits{
    "error_reports\\LumGraph.err", 7990, nullptr, 60, '\0', false, nullptr, nullptr,
};

namespace {

[[noreturn]] void closingPrompt(Program& p, ChartVars& v, bool afterChartPage);

}  // namespace

void chartScreenModule(Program& p) {
    Runtime& rt = p.rt;
    ChartVars v;
    S(6001, p.reset(); v = {});
    S(6002, rt.screenSize(80, 25));
    S(6003, rt.viewPrint(1, 25));
    windowIconAndTitle(p, kModuleIcon, "Lumivar Graph Screen", 6004);
    S(6007, armReportHandler(p, kChartScreenTraits.errorFile, kChartScreenTraits.handlerFirst));
    S(6008, v.kind = ChartModuleKind::Screen);
    S(6009, v.CDATE_s = kCopyrightYears);
    bindHelpKey(p, 5, 6010);
    S(6013, v.ELINE = 43);
    chartEntrySteps(p, v);

    // The chart menu.
    chartMenuLines(p);
    chartMenuVersion(p, "----SCREEN VERSION----");
key:
    IF(6040, v.KY_s == "\x1b") {
        S(6041, rt.closeAll());
        S(6042, rt.immediateExit());
    }
    chartMenuItem(p, 23, 1, "5", 13, "  OOPs, Wanted Printer Verson", 11);
    S(6052, v.KY_s = rt.waitKey());
    IF(6053, v.KY_s < "1" || v.KY_s > "5") goto key;
    S(6054, v.KY = static_cast<float>(valueOf(v.KY_s)));
    S(6055, rt.showCursor(true));

    // The transfers.
    IF(6060, v.KY == 1) {
        singleChartInput(p, v);
        chartPage(p, v);
        closingPrompt(p, v, true);
    }
    IF(6061, v.KY == 2) {
        compatibilityAnalysis(p, v);
        closingPrompt(p, v, false);
    }
    chartTransfer(p, v);
    goto key;
}

namespace {

// "Another chart? (Y/n) ": a new chart ("Y", Enter) or the launcher ("N"). After a chart page
// the hint to the printed charts comes first; after the compatibility analysis (LASTLINE 18) the
// prompt stands on row 25 without it.
[[noreturn]] void closingPrompt(Program& p, ChartVars& v, bool afterChartPage) {
    Runtime& rt = p.rt;
    if (afterChartPage) {
        S(6300, rt.locate(toInt16(v.ELINE - v.LASTLINE - 3), rt.pos()));
        S(6301, rt.color(10));
        S(6302, rt.printLn("For an EXTENDED chart, please use the Printer Option."));
    }
    S(6303, v.M_s = "Another chart? (Y/n) ");
    S(6304, rt.locate(toInt16(v.ELINE - v.LASTLINE), 1));
    S(6305, rt.print(repeat(70, ' ')));
    S(6306, rt.locate(toInt16(v.ELINE - v.LASTLINE), 1));
    S(6307, rt.color(15));
    S(6308, rt.print(v.M_s));
    S(6309, v.LASTLINE = 0);
    S(6310, rt.color(7, 0));
key:
    S(6311, v.KY_s = rt.waitInkey());
    IF(6312, v.KY_s == "\r") S(6313, v.KY_s = "Y");
    IF(6314, v.KY_s == "N" || v.KY_s == "n") {
        S(6315, rt.cls());
        S(6316, rt.gotoModule(Module::Launcher));
    }
    IF(6317, v.KY_s == "Y" || v.KY_s == "y") S(6318, rt.gotoModule(Module::ChartScreen));
    goto key;
}

}  // namespace

}  // namespace lum
