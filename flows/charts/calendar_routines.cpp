/*
 * Runs the calendar subroutines of both chart modules as numbered statements on the shared
 * CalendarVars. The day-number routine turns M, DD and Y, with table A, into Y1 to J. The
 * abbreviation routines read A9 and B9. The banner and the birthday line print M$, swapping in
 * HAPPY$ first when HAPPY is set, and then clear HAPPY.
 */
#include "flows/charts/calendar_routines.hpp"

namespace lum {

void dayNumberRoutine(Program& p, CalendarVars& v) {
    Runtime& rt = p.rt;
    DayNumber r;
    S(10001, r = dayNumber(v.M, v.DD, v.Y, v.A));
    // All results are copied before a non-zero error is raised, so the variables hold this call's
    // values even when it fails.
    S(10002, v.Y1 = r.Y1; v.Q1 = r.Q1; v.Q2 = r.Q2; v.Q3 = r.Q3; v.K = r.K; v.T = r.T; v.J = r.J;
      if (r.error != 0) raise(r.error));
}

void readCalendarTables(Program& p, CalendarVars& v) {
    Runtime& rt = p.rt;
    // A's twelve values are read before D's, and both loops advance the same data position, so
    // swapping the loops would fill each table with the other's data.
    for (int i = 1; i <= 12; ++i) S(10010, v.A[i] = readCalendarData(p.g.dataPosition));
    for (int i = 1; i <= 12; ++i) S(10011, v.D[i] = readCalendarData(p.g.dataPosition));
}

void monthAbbreviationRoutine(Program& p, CalendarVars& v) {
    Runtime& rt = p.rt;
    S(10015, v.MONTH_s = std::string(kMonthTexts));
    S(10016, v.MT_s = monthAbbreviation(v.A9));
}

void weekdayAbbreviationRoutine(Program& p, CalendarVars& v) {
    Runtime& rt = p.rt;
    S(10017, v.DDAY_s = std::string(kWeekdayTexts));
    S(10018, v.AY_s = weekdayAbbreviation(v.B9));
}

void holidayBanner(Program& p, CalendarVars& v, bool secondEntry) {
    Runtime& rt = p.rt;
    if (!secondEntry) {
        IF(10020, v.HAPPY != 0) S(10021, std::swap(v.M_s, v.HAPPY_s));
    }
    S(10022, rt.locate(toInt16(v.I + 7), 1));
    IF(10023, v.HAPPY != 0) S(10024, rt.color(toInt16(v.LGREEN + 16)));
    IF(10025, instr(v.M_s, "NEW YEAR") > 0) S(10026, rt.color(toInt16(v.LRED + 16)));
    S(10027, rt.print(v.M_s));
    S(10028, rt.color(7));
    S(10029, v.HAPPY = 0);
}

bool birthdayLine(Program& p, CalendarVars& v) {
    Runtime& rt = p.rt;
    IF(10030, v.HAPPY != 0) S(10031, std::swap(v.M_s, v.HAPPY_s));
    const bool written = S(10032, rt.printFileLn(7, v.M_s));
    IF(10033, v.HAPPY != 0) {
        S(10034, rt.color(toInt16(v.LGREEN + 16)));
        S(10035, rt.color(7));
    }
    S(10036, v.HAPPY = 0);
    return written;
}

void birthdayTuneRoutine(Program& p) {
    Runtime& rt = p.rt;
    for (const TuneStep& step : birthdayTune()) {
        if (step.kind == TuneStep::Kind::Tone)
            S(10040, rt.sound(step.frequency, step.ticks));
        else
            S(10041, rt.delay(step.seconds));
    }
}

}  // namespace lum
