// The chart modules' variables: one state object that each chart module's entry creates afresh.
// Both chart modules (chart screen and chart print) share this layout; what differs between them
// is data (ChartModuleKind and the tables built from it), not a second copy of the flows.
#pragma once

#include <string>

#include "editor/datafile.hpp"
#include "main/calendar/calendar_routines.hpp"
#include "main/program.hpp"

namespace lum {

enum class ChartModuleKind { Screen, Print };

struct ChartVars : CalendarVars {
    ChartModuleKind kind = ChartModuleKind::Screen;

    // ---- set by the module entry
    float ELINE = 0;  // 43 chart screen, 25 chart print
    float LGRAY = 0, CYAN = 0, MAGENTA = 0, YELLOW = 0, WHITE = 0, BLACK = 0;  // LGREEN, LRED: CalendarVars
    std::string CDATE_s, CP_s, WF_s;
    std::string TIMENOW1_s, TIMENOW_s;  // chart print module only
    LetterBlockTable START{}, FINISH{};
    float LASTLINE = 0;

    // ---- single-chart input flow: what it hands to the chart page and the single-chart report
    std::string NE_s;              // the person's name (stored name when found)
    float M1 = 0, D1 = 0, Y2 = 0;  // birth date
    float M2 = 0, D2 = 0, Y3 = 0;  // start date (first chart row)
    float DTP = 0;                 // row count: ELINE (screen) or from the months question (print)
    std::string THISDATE_s;        // chart print: "YYYY-MM-DD_" of the typed start date, or ""
    // V (days lived) is p.g.V; J (the birth date's weekday index) is CalendarVars::J.

    // ---- further variables of the flows are added below by the code that uses them
};

}  // namespace lum
