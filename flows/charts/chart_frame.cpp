/*
 * Holds the steps both chart modules take around their charts. chartEntrySteps sets colours, the
 * letter-block table, the module's error handler, the menu image and the calendar tables, in that
 * order. The menu helpers draw fixed-colour lines. chartTransfer matches the module kind and KY
 * against kTransfers and jumps to that row's module.
 */
#include "flows/charts/chart_frame.hpp"

#include <array>

#include "flows/errors/report_handler.hpp"

namespace lum {

namespace {

// One row for each key that leaves a module: the module kind and KY pick the row, and the other
// fields say what is shown and done before the jump to `to`.
struct Transfer {
    ChartModuleKind kind;
    float key;
    const char* message;  // written at row 12, column 31 on a cleared screen; nullptr for none
    bool lineEnd;         // the message ends its line
    bool resetFirst;      // a variable reset before the jump
    Module to;
};

// Example: in the chart print module, key 5 closes all files, clears the screen, writes "Loading
// Screen Program..." with a line end and enters the chart screen module; key 6 enters report print
// without a message.
constexpr std::array<Transfer, 7> kTransfers = {{
    {ChartModuleKind::Screen, 3, nullptr, false, false, Module::Launcher},
    {ChartModuleKind::Screen, 4, "Loading Editor...", false, false, Module::DataEditor},
    {ChartModuleKind::Screen, 5, "Loading Printout Program...", true, true, Module::ChartPrint},
    {ChartModuleKind::Print, 3, nullptr, false, false, Module::Launcher},
    {ChartModuleKind::Print, 4, nullptr, false, false, Module::DataEditor},
    {ChartModuleKind::Print, 5, "Loading Screen Program...", true, false, Module::ChartScreen},
    {ChartModuleKind::Print, 6, nullptr, false, false, Module::ReportPrint},
}};

}  // namespace

void chartEntrySteps(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    const ChartModuleTraits& t = traitsOf(v.kind);
    S(11200, v.LGREEN = 10; v.LGRAY = 7; v.CYAN = 11; v.LRED = 12; v.MAGENTA = 13; v.YELLOW = 14);
    // WHITE is set only in the chart print module; in the chart screen module it keeps its default
    // 0.
    if (v.kind == ChartModuleKind::Print) S(11201, v.WHITE = 15);
    S(11202, v.START = {}; v.FINISH = {});
    S(11203, fillLetterBlockTable(v.START, v.FINISH));
    S(11204, armReportHandler(p, t.errorFile, t.handlerFirst));
    S(11205, rt.cls());
    S(11206, rt.locate(6, 1, false));
    S(11207, v.CP_s = "###.##%");
    if (v.kind == ChartModuleKind::Screen) {
        // A short pause before the menu (key traps are served meanwhile).
        S(11208, rt.delay(0.3));
        S(11209, rt.cls());
    }
    S(11210, v.A = {}; v.D = {});
    S(11211, rt.cls());
    S(11212, rt.bload("overlays\\lumgraph.bsv"));
    // A and D were emptied just above; this refills them from the current data position.
    readCalendarTables(p, v);
    S(11213, v.WF_s = "");
}

void chartMenuLines(Program& p) {
    Runtime& rt = p.rt;
    S(11220, rt.color(14, 0));
    S(11221, rt.locate(19, 1));
    S(11222, rt.printLn("<1>  Single person chart"));
    S(11223, rt.printLn("<2>  Two person compatability"));
    S(11224, rt.printLn("<3>  End program"));
    S(11225, rt.printLn("<4>  EDIT file"));
}

void chartMenuItem(Program& p, int row, int col, const char* digit, int digitColour, const char* text,
                   int textColour) {
    Runtime& rt = p.rt;
    S(11230, rt.locate(row, col));
    S(11231, rt.color(14));
    S(11232, rt.print("<"));
    S(11233, rt.color(digitColour));
    S(11234, rt.print(digit));
    S(11235, rt.color(14));
    S(11236, rt.print(">"));
    S(11237, rt.color(textColour));
    S(11238, rt.printLn(text));
}

void chartMenuVersion(Program& p, const char* text) {
    Runtime& rt = p.rt;
    S(11240, rt.locate(25, 29));
    S(11241, rt.color(10));
    S(11242, rt.print(text));
}

void chartTransfer(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    // A key with no row for this module ends the loop and the function returns, leaving the key to
    // the caller.
    for (const Transfer& t : kTransfers) {
        if (t.kind != v.kind || t.key != v.KY) continue;
        S(11250, rt.closeAll());
        if (t.message) {
            S(11251, rt.cls());
            S(11252, rt.locate(12, 31));
            if (t.lineEnd) {
                S(11253, rt.printLn(t.message));
            } else {
                S(11254, rt.print(t.message));
            }
        }
        // Only the chart screen module's key 5 resets the program before entering the chart print
        // module.
        if (t.resetFirst) S(11255, p.reset());
        S(11256, rt.gotoModule(t.to));
    }
}

}  // namespace lum
