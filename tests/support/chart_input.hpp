// Test rig for the chart modules' shared flows: the state they start from.
#pragma once

#include <string>

#include "flows/charts/calendar_routines.hpp"
#include "flows/charts/chart_vars.hpp"
#include "model/calendar.hpp"
#include "support/rig.hpp"

namespace lum::test {

// A date as the single-chart input takes it.
struct ChartDate {
    float month, day, year;
};

// A chart module's state as its entry and the single-chart input leave it for `name`, born on
// `birth`, charted from `start`: the entry's settings for `kind` (the chart print module's run on
// 13 December 2026), the calendar tables read, J the birth date's weekday index and p.g.V the days
// from birth to start. `rows` is the chart print module's row count; the chart screen shows ELINE
// rows.
inline ChartVars chartInput(ProgramRig& r, ChartModuleKind kind, const std::string& name, ChartDate birth,
                            ChartDate start, float rows = 0) {
    ChartVars v;
    v.kind = kind;
    v.CYAN = 11, v.LGREEN = 10, v.LRED = 12, v.YELLOW = 14;
    if (kind == ChartModuleKind::Print) {
        v.ELINE = 25, v.WHITE = 15;
        v.TIMENOW_s = "2026-12-13_";
        v.DTP = rows;
    } else {
        v.ELINE = 43;
        v.DTP = v.ELINE;
    }
    readCalendarTables(r.p, v);
    v.NE_s = name;
    v.M1 = birth.month, v.D1 = birth.day, v.Y2 = birth.year;
    v.M2 = start.month, v.D2 = start.day, v.Y3 = start.year;
    const DayNumber born = dayNumber(v.M1, v.D1, v.Y2, v.A);
    v.J = born.J;
    r.p.g.V = dayNumber(v.M2, v.D2, v.Y3, v.A).T - born.T;
    return v;
}

}  // namespace lum::test
