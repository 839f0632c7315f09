// The chart modules' variables: one state object that each chart module's entry creates afresh.
// Both chart modules (chart screen and chart print) share this layout; what differs between them
// is data (ChartModuleKind and the tables built from it), not a second copy of the flows.
#pragma once

#include <string>

#include "flows/charts/calendar_routines.hpp"
#include "flows/program.hpp"
#include "model/datafile.hpp"

namespace lum {

enum class ChartModuleKind { Screen, Print };

struct ChartVars;

// What the two chart modules' copies of the shared flows do differently: data, and the steps of
// the module's own that the shared flows call. Each module defines its traits in its own folder.
struct ChartModuleTraits {
    const char* errorFile;   // the module's error-report file
    int handlerFirst;        // numbers of its error handler's four statements
    const char* filedNil;    // NIL of a record the filing writes; nullptr keeps the fresh buffer's zero bytes
    int menuBlanks;          // blanks the single-chart input writes on each of rows 19 to 23
    char defaultMarker;      // besides "m", the first character of NFME$ that makes it NE$
    bool enterTakesDefault;  // Enter at an empty name prompt takes NFME$
    // The chart print module's steps in the single-chart input (nullptr in the chart screen
    // module): whether the report of DTP rows that the months answer asks for can be written, and
    // the flag file the module leaves before it enters itself again.
    bool (*reportRowsFit)(Runtime& rt, const ChartVars& v);
    void (*writeFlagFile)(Program& p, ChartVars& v);
};

extern const ChartModuleTraits kChartScreenTraits;  // flows/chartscreen/chartscreen.cpp
extern const ChartModuleTraits kChartPrintTraits;   // flows/chartprint/chartprint.cpp

inline const ChartModuleTraits& traitsOf(ChartModuleKind kind) {
    return kind == ChartModuleKind::Screen ? kChartScreenTraits : kChartPrintTraits;
}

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
    // Start date (first chart row); the chart rows then step M2, D2 and Y3 on to each row's date.
    // D2 also serves the compatibility flows: there it is person two's birth day (E2, G2 below).
    float M2 = 0, D2 = 0, Y3 = 0;
    float DTP = 0;           // row count: ELINE (screen) or from the months question (print)
    std::string THISDATE_s;  // chart print: "YYYY-MM-DD_" of the typed start date, or ""
    // V (days lived) is p.g.V; J (the birth date's weekday index) is CalendarVars::J.

    // ---- person look-up and filing (person_lookup.hpp)
    float GH = 0;                     // letter block of NE$ (A = 1 ... Z = 26; 0: none)
    float SE = 0;                     // record under the scan; afterwards the record the filing writes
    float PIX = 0;                    // last inactive record the current look-up passed, 0 for none
    float DT1 = 0, DT2 = 0, DT3 = 0;  // found person's birth month, day, year; DT1 = 0: not found
    std::string N2_s;                 // found person's stored name
    std::string PAT2_s;               // data folder: line 2 of the path file
    PersonFields REC;                 // N1$, D1$, D2$, GE$, DL$, NIL$ on file 1's record buffer
    std::string NOF_s;                // the not-on-file question's text
    bool notFiledShown = false;       // row 23 holds the not-filed line (clearNotFiledLine)
    std::string GENDER_s;             // gender typed for a new person, normalised
    std::string AD1_s, AD2_s;         // name and birth-date text the filing writes
    float U = 0, UU = 0, UUU = 0;     // field entry: last character index, row - 1, column - 1
    std::string AB_s;                 // field entry: the text typed (M$, the last key, is CalendarVars::M_s)

    // ---- single-chart input flow (single_input.hpp)
    std::string NFME_s;      // default name written after the name prompt
    std::string TEMPNAME_s;  // name carried to the next name prompt after "Any changes" = "Y"
    float DATECOL1 = 0, DATECOL2 = 0;
    // Single chart: the day number of the start date. Compatibility: the days between the two
    // births (a copy of P2).
    float Z = 0;
    std::string EGEN_s, YN_s, DTP_s;
    int16_t XXX = 0;  // file number of the flag file while it is written

    // ---- chart menus and closing prompts
    std::string KY_s;
    float KY = 0;

    // ---- each group holds the variables of the flows its heading names; the compatibility flows' come last

    // ---- compatibility analysis and report (compatibility.hpp, compat_report.hpp)
    std::string A1_s, B1_s;                  // person one's and person two's name
    float THISLINE = 0;                      // row of a name or gender entry
    float MONIN = 0, DAYIN = 0, YEARIN = 0;  // birth date from the keyboard date entry
    std::string AD3_s, AD4_s;                // two-digit month and day of a typed birth date
    float E1 = 0, F1 = 0, G1 = 0;            // person one's birth month, day, year
    float E2 = 0, G2 = 0;                    // person two's birth month and year (the day is D2)
    float Z2 = 0;                            // day number of person one's birth date
    float K1 = 0, K2 = 0;                    // weekday index + 1 of the two birth dates
    float P2 = 0;                            // days between the two births (copied to Z)
    float P3 = 0, S3 = 0, C3 = 0;            // the distance modulo 23, 28 and 33
    // The three compatibility percents and their average. The chart page and the single-chart
    // report have locals of the same names P5, S5, C5 that hold the rows' mark positions instead.
    float P5 = 0, S5 = 0, C5 = 0, A5 = 0;
    std::string COMPATDAY1_s, COMPATMONTH1_s, COMPATYEAR1_s;  // chart print: kept for the report
    std::string COMPATDAY2_s, COMPATMONTH2_s, COMPATYEAR2_s;
    std::string PCT_s;  // the report's percent picture string
};

}  // namespace lum
