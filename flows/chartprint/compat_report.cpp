/*
 * Writes the compatibility report as file 8 in the report folder. It starts with a heading, then a
 * box ruled with "_" and bordered by "|" in columns 3 and 76. The box holds the two names, both
 * birth dates with full weekday and month names, the three cycle percents and their average. Each
 * write goes through stopUnless, so the first one that fails throws ReportCut; the catch discards
 * the cut file and puts the not-written line on row 22. Only a report written through to its close
 * is shown in the viewer.
 */
#include "flows/chartprint/compat_report.hpp"

#include <array>
#include <utility>

#include "flows/chartprint/report_files.hpp"
#include "flows/charts/compatibility.hpp"
#include "flows/charts/date_entry.hpp"
#include "model/texts.hpp"

namespace lum {

namespace {

// The same number is used by the open, each write, boxLines, the close and discardReport.
constexpr int kReport = 8;  // the report's file number

// A line of the box: "|" in columns 3 and 76.
const std::string kBoxLine = "  |" + std::string(72, ' ') + "|";
// The rules above and below the box: "_" in columns 3 to 76.
const std::string kBoxRule = "  " + std::string(74, '_');

// The literal texts in front of the three percents (43 characters each).
constexpr std::string_view kPhysical = "PHYSICAL COMPATIBILITY (23-DAY CYCLE) IS   ";
// Equal lengths keep the three percents in line. Printed from tab 14, each 43-character label ends
// at column 56, so every percent starts at column 57, where the " =======" rule and the average's
// picture also start.
constexpr std::string_view kEmotional = "EMOTIONAL COMPATABILITY (28-DAY CYCLE) IS  ";
constexpr std::string_view kCognitive = "COGNITIVE COMPATABILITY (33-DAY CYCLE) IS  ";
static_assert(kPhysical.size() == 43 && kEmotional.size() == 43 && kCognitive.size() == 43);

// Writes `count` box lines.
void boxLines(Runtime& rt, int count);

}  // namespace

// Matching is a linear, case-sensitive compare against the 19 pairs. "wed" or "Wednesday" comes
// back as given, so applying it twice to the same field still leaves the full name.
std::string fullDateName(const std::string& abbreviation) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kNames = {{
        {"Sun", "Sunday"},   {"Mon", "Monday"},   {"Tue", "Tuesday"},  {"Wed", "Wednesday"},
        {"Thu", "Thursday"}, {"Fri", "Friday"},   {"Sat", "Saturday"}, {"Jan", "January"},
        {"Feb", "February"}, {"Mar", "March"},    {"Apr", "April"},    {"May", "May"},
        {"Jun", "June"},     {"Jul", "July"},     {"Aug", "August"},   {"Sep", "September"},
        {"Oct", "October"},  {"Nov", "November"}, {"Dec", "December"},
    }};
    for (const auto& [shortName, longName] : kNames)
        if (abbreviation == shortName) return std::string(longName);
    return abbreviation;
}

void compatibilityReport(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    // The seven-character picture fills columns 57 to 63, the width of the "=======" rule above
    // the average.
    S(9000, v.PCT_s = "###.##%");
    // With A1$ "Ann" and B1$ "Bob" this is TIMENOW$ + "CP Ann and Bob.TXT". A name holding a slash
    // or backslash makes openReportFile raise instead of opening.
    S(9001, p.g.FILENAME_s = v.TIMENOW_s + "CP " + v.A1_s + " and " + v.B1_s + ".TXT");
    S(9002, openReportFile(rt, p.g.FILENAME_s, kReport));
    // A report that could not be opened gets no lines: the result screen says so on its note row.
    if (!rt.isOpen(kReport)) {
        reportNotWritten(p, 22, 3, 76);
        return;
    }

    // A write that fails stops the report: it is removed and the note row says so.
    try {
        // The heading: banner, version line, notice and the explanation.
        for (int i = 0; i < 3; ++i) stopUnless(S(9003, rt.printFileLn(kReport)));
        for (std::string_view line : kBanner) stopUnless(S(9004, rt.printFileLn(kReport, line)));
        stopUnless(S(9005, rt.printFileLn(kReport, " ")));
        stopUnless(S(9006, rt.printFileLn(kReport, kVersionLine)));
        stopUnless(S(9007, rt.printFileLn(kReport, " ")));
        stopUnless(S(9008, rt.printFileLn(kReport)));
        stopUnless(
            S(9009,
              rt.printFileLn(kReport,
                             "   (No warranties are either expressed or implied). Use of this software is")));
        stopUnless(S(9010, rt.printFileLn(kReport, "   for entertainment purposes only.")));
        stopUnless(S(9011, rt.printFileLn(kReport)));
        stopUnless(S(9012, rt.printFileLn(kReport)));
        stopUnless(S(9013, rt.printFileLn(kReport, kCompatTitle)));
        stopUnless(S(9014, rt.printFileLn(kReport)));
        stopUnless(S(9015, rt.printFileLn(kReport, kCompatExplanation1)));
        stopUnless(S(9016, rt.printFileLn(kReport, kCompatExplanation2)));
        stopUnless(S(9017, rt.printFileLn(kReport, kCompatExplanation3, kCompatExplanationEnd)));
        stopUnless(S(9018, rt.printFileLn(kReport, kCompatExplanation4)));
        stopUnless(S(9019, rt.printFileLn(kReport)));

        // The box: title, the two births, the three percents and their average.
        stopUnless(S(9020, rt.printFileLn(kReport, kBoxRule)));
        boxLines(rt, 1);
        // Tab 76 puts the closing bar in the same column as kBoxLine's right border.
        stopUnless(S(9021, rt.printFileLn(kReport, Tab{3}, "|", Tab{toInt16(CENTERLP())}, "ANALYSIS OF ",
                                          v.A1_s, " AND ", v.B1_s, ".", Tab{76}, "|")));
        boxLines(rt, 3);
        // The names are replaced in v itself, so after the report COMPATDAY1$ and COMPATMONTH1$
        // hold the full names.
        S(9022, v.COMPATDAY1_s = fullDateName(v.COMPATDAY1_s));
        S(9023, v.COMPATMONTH1_s = fullDateName(v.COMPATMONTH1_s));
        stopUnless(S(
            9024, rt.printFileLn(kReport, Tab{3}, "|", Tab{7}, v.A1_s, " was born on ", v.COMPATDAY1_s, ", ",
                                 v.COMPATMONTH1_s, numberText(v.F1), ",", v.COMPATYEAR1_s, Tab{76}, "|")));
        boxLines(rt, 1);
        S(9025, v.COMPATDAY2_s = fullDateName(v.COMPATDAY2_s));
        S(9026, v.COMPATMONTH2_s = fullDateName(v.COMPATMONTH2_s));
        stopUnless(S(
            9027, rt.printFileLn(kReport, Tab{3}, "|", Tab{7}, v.B1_s, " was born on ", v.COMPATDAY2_s, ", ",
                                 v.COMPATMONTH2_s, numberText(v.D2), ",", v.COMPATYEAR2_s, Tab{76}, "|")));
        boxLines(rt, 3);
        stopUnless(S(9028, rt.printFile(kReport, Tab{3}, "|", Tab{14});
                     rt.printFileUsing(kReport, std::string(kPhysical) + v.PCT_s, {double(v.P5)});
                     rt.printFileLn(kReport, Tab{76}, "|")));
        boxLines(rt, 1);
        stopUnless(S(9029, rt.printFile(kReport, Tab{3}, "|", Tab{14});
                     rt.printFileUsing(kReport, std::string(kEmotional) + v.PCT_s, {double(v.S5)});
                     rt.printFileLn(kReport, Tab{76}, "|")));
        boxLines(rt, 1);
        stopUnless(S(9030, rt.printFile(kReport, Tab{3}, "|", Tab{14});
                     rt.printFileUsing(kReport, std::string(kCognitive) + v.PCT_s, {double(v.C5)});
                     rt.printFileLn(kReport, Tab{76}, "|")));
        boxLines(rt, 1);
        stopUnless(S(9031, rt.printFileLn(kReport, Tab{3}, "|", Tab{56}, " =======", Tab{76}, "|")));
        boxLines(rt, 1);
        // If the report is cut before this line, A5 keeps whatever value it had before.
        S(9032, v.A5 = compatibilityAverage(v.P5, v.S5, v.C5));
        stopUnless(S(9033, rt.printFile(kReport, Tab{3}, "|", Tab{24}, "AVG. COMPATABILITY  ", Tab{57});
                     rt.printFileUsing(kReport, v.PCT_s, {double(v.A5)});
                     rt.printFileLn(kReport, Tab{76}, "|")));
        boxLines(rt, 2);
        stopUnless(S(9034, rt.printFileLn(kReport, kBoxRule)));

        // Closed; the viewer and the module's closing prompt follow.
        stopUnless(S(9035, rt.close(kReport)));
    } catch (const ReportCut&) {
        // discardReport must run before reportNotWritten: it deletes "graphs\" + FILENAME$, and
        // reportNotWritten empties FILENAME$ after showing it.
        discardReport(p, kReport);
        reportNotWritten(p, 22, 3, 76);
        return;
    }
    // The viewer reads FILENAME$, so it is emptied only after PFCLP returns. The early returns
    // leave that to reportNotWritten.
    PFCLP(p);
    S(9036, p.g.FILENAME_s = "");
}

namespace {

// A failed line throws ReportCut out of here. Every call sits inside compatibilityReport's try
// block, whose catch discards the file.
void boxLines(Runtime& rt, int count) {
    for (int i = 0; i < count; ++i) stopUnless(S(9100, rt.printFileLn(kReport, kBoxLine)));
}

}  // namespace

}  // namespace lum
