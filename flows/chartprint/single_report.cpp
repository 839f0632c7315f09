#include "flows/chartprint/single_report.hpp"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "flows/chartprint/report_files.hpp"
#include "flows/charts/row_date.hpp"
#include "flows/charts/single_input.hpp"
#include "model/cycles.hpp"
#include "model/texts.hpp"

namespace lum {

namespace {

// The report's explanations, lines 14 to 36: the lead, the legend of the symbols, the tail.
constexpr std::array<std::string_view, 9> kIntroLead = {
    "   Lumivar is the rhythmic course of the life process of an individual.",
    "   The MEDIAN, line (0), is the critical and is when most accidents are most",
    "   likely to occur.  The high periods (+) are when you have the most energy,",
    "   and the low periods (-) are regarded as recuperative periods.",
    "",
    "   (No warranties are either expressed or implied). Use of this software is",
    "   for entertainment purposes only.",
    "",
    "",
};
// Each legend line: what stands before the legend's text.
constexpr std::array<std::string_view, 4> kIntroLegendHeads = {
    "GRAPH SYMBOLS:  P = ",
    "                E = ",
    "                I = ",
    "                * ",
};
constexpr std::array<std::string_view, 10> kIntroTail = {
    "                *, ** or *** indicate how many chriticals per One day",
    "",
    "",
    "CAPABILITY Percentile repreresents the degree of positive and negative energy",
    "you have at the point in that cycle.  When the cycle switches polarity,",
    "(Negative to Positive or Positive to Negative),  you are at a CRITICAL point",
    "which is the point of greatest risk in the cycle.",
    "",
    "",
    "",
};

constexpr std::string_view kRowFormat =
    " ##/##/\\  \\  ##  ##  ##                                 ####   ####   ####     ";
static_assert(kRowFormat.size() == 79);

constexpr std::string_view kMfile = "DATE    Day in Cycle  (-)         (0)          (+)   CAPABILITY PERCENT";
static_assert(kMfile.size() == 71);

// The texts around the name and the date in the lines after the explanations, and the rule's length.
constexpr std::string_view kPrintedFor = "This chart specifically printed for ";
constexpr std::string_view kCompiledOn = "Compiled on ";
constexpr std::string_view kCompiledGap = "      -     ";
constexpr size_t kDateLength = 10;  // "MM-DD-YYYY"
constexpr size_t kRuleLength = 78;

// The explanations' 23 lines in order.
std::vector<std::string> introLines() {
    std::vector<std::string> lines(kIntroLead.begin(), kIntroLead.end());
    for (size_t i = 0; i < kLegendTexts.size(); ++i)
        lines.push_back(std::string(kIntroLegendHeads[i]) + std::string(kLegendTexts[i]));
    lines.insert(lines.end(), kIntroTail.begin(), kIntroTail.end());
    return lines;
}

constexpr size_t kLineEnd = 2;                                        // CR LF
constexpr size_t kRowBytes = kRowFormat.size() + kLineEnd;            // one row
constexpr size_t kBirthLinesBytes = 160;                              // both birth lines, without the name
constexpr size_t kClosingBytes = 3 * (kRowFormat.size() + kLineEnd);  // the rule, the symbols, the header
// The lines a year can add: Christmas, New Year and a birthday (an age of at most four digits).
constexpr std::string_view kChristmasLine = "**** MERRY CHRISTMAS ****";
constexpr std::string_view kNewYearLine = "*** HAPPY NEW YEAR ***";
constexpr std::string_view kHappyBefore = "*HAPPY";
constexpr std::string_view kHappyAfter = " BIRTHDAY*";
constexpr size_t kAgeTextBytes = 5;  // " 9999"
constexpr size_t kYearlyLinesBytes = kChristmasLine.size() + kNewYearLine.size() + kHappyBefore.size() +
                                     kAgeTextBytes + kHappyAfter.size() + 3 * kLineEnd;

size_t headingBytes() {
    size_t bytes = 2 * kLineEnd;
    for (std::string_view line : kBanner) bytes += line.size() + kLineEnd;
    bytes += 2 * (1 + kLineEnd) + kVersionLine.size() + kLineEnd;
    for (const std::string& line : introLines()) bytes += line.size() + kLineEnd;
    bytes += kPrintedFor.size() + 1 + kLineEnd;  // the name is counted apart
    bytes += kCompiledOn.size() + kDateLength + kCompiledGap.size() + kCopyrightNotice.size() + kLineEnd;
    bytes += kLineEnd;                                                   // the empty line
    bytes += 4 + kMfile.size() + kLineEnd + 1 + kRuleLength + kLineEnd;  // the header and its rule
    return bytes;
}

}  // namespace

double singleReportBytes(float rows, size_t nameLength) {
    const double days = rows > 0 ? static_cast<double>(rows) : 0;
    const double years = std::floor(days / 365) + 2;  // the years whose holidays the rows can meet
    return static_cast<double>(headingBytes() + kBirthLinesBytes + 2 * nameLength + kClosingBytes) +
           days * kRowBytes + years * kYearlyLinesBytes;
}

std::string singleReportFileName(const ChartVars& v) {
    return (v.THISDATE_s.empty() ? v.TIMENOW_s : v.THISDATE_s) + "SC " + v.NE_s + ".TXT";
}

long long singleReportRoom(Runtime& rt, const ChartVars& v) {
    const long long free = rt.freeSpace("graphs");
    if (free < 0) return free;
    const std::string name = singleReportFileName(v);
    // A name that is not a plain file name is refused when the report is opened.
    if (!plainFileName(name)) return free;
    return free + rt.spaceHeld("graphs\\" + name);
}

bool reportRowsTaken(float rows, size_t nameLength, long long freeBytes) {
    if (rows > rowsForMonths(kMostReportMonths)) return false;
    if (freeBytes < 0) return true;
    constexpr double kBlock = 4096;  // disks hand out space in blocks
    const double bytes = std::ceil(singleReportBytes(rows, nameLength) / kBlock) * kBlock;
    return bytes <= static_cast<double>(freeBytes);
}

bool singleReportRowsFit(Runtime& rt, const ChartVars& v) {
    return reportRowsTaken(v.DTP, v.NE_s.size(), singleReportRoom(rt, v));
}

void singleChartReport(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    float& V = p.g.V;
    float IST = 0, G = 0, C5 = 0, S5 = 0, P5 = 0, PSTN = 0;
    float E28 = 0, E33 = 0, E23 = 0, NY = 0, YR1 = 0;
    std::string SINGLECHART_s, MFILE_s, LINE_s, PSTR_s, YR1_s;

    // The report screen's first row, the file name and the opening lines.
    S(8500, rt.color(14));
    S(8501, rt.printLn(Tab{51}, kCopyrightNotice));
    S(8503, p.g.FILENAME_s = singleReportFileName(v); SINGLECHART_s = p.g.FILENAME_s);
    S(8504, openReportFile(rt, p.g.FILENAME_s, 7));
    // A report that could not be opened, or whose opening lines could not be written, gets no
    // more lines: the screen says so instead.
    bool opened = rt.isOpen(7);
    if (opened) {
        try {
            stopUnless(S(8505, rt.printFile(7, "\r\n\r\n")));
            for (std::string_view line : kBanner) stopUnless(S(8506, rt.printFileLn(7, line)));
            stopUnless(S(8507, rt.printFileLn(7, " ")));
            stopUnless(S(8508, rt.printFileLn(7, kVersionLine)));
            stopUnless(S(8509, rt.printFileLn(7, " ")));
            for (const std::string& line : introLines()) stopUnless(S(8510, rt.printFileLn(7, line)));
            stopUnless(S(8511, rt.printFileLn(7, kPrintedFor, v.NE_s, ".")));
            stopUnless(S(8512, rt.printFileLn(7, kCompiledOn, rt.date(), kCompiledGap, kCopyrightNotice)));
            stopUnless(S(8513, rt.printFileLn(7)));
        } catch (const ReportCut&) {
            discardReport(p, 7);
            opened = false;
        }
    }

    // The legend on the screen.
    S(8520, rt.background(1));
    S(8521, rt.locate(5, 1); rt.print("GRAPH SYMBOLS:"));
    S(8522, rt.color(12, 1); rt.print(Tab{17}, "P"));
    S(8523, rt.color(15, 1); rt.printLn(" ", kLegendTexts[0]));
    S(8524, rt.color(10, 1); rt.print(Tab{17}, "E"));
    S(8525, rt.color(15, 1); rt.printLn(" ", kLegendTexts[1]));
    S(8526, rt.color(11, 1); rt.print(Tab{17}, "I"));
    S(8527, rt.color(15, 1); rt.printLn(" ", kLegendTexts[2]));
    S(8528, rt.color(12, 1); rt.print(Tab{17}, "*"));
    S(8529, rt.color(15, 1); rt.printLn(" ", kLegendTexts[3]));

    // The birth line on the screen and in the file.
    S(8530, IST = static_cast<float>(instr(v.NE_s, " ") - 1));
    IF(8531, IST < 0) S(8532, IST = static_cast<float>(v.NE_s.size()));
    S(8533, v.B9 = v.J + 1);
    weekdayAbbreviationRoutine(p, v);
    S(8534, v.A9 = v.M1);
    monthAbbreviationRoutine(p, v);
    S(8535, rt.locate(rt.csrlin() + 2, 1));
    S(8536, rt.color(10, 1));
    S(8537, rt.print(left(v.NE_s, toInt16(IST)), ", ", "you were born on ", v.AY_s, ", ", v.MT_s));
    S(8538, rt.print(numberText(v.D1) + ",", numberText(v.Y2) + " ", "-"));
    S(8539, rt.printLn(livedText(V)));
    S(8540, rt.printLn());
    if (!opened) {
        reportNotWritten(p, rt.csrlin(), 1, 79);
        return;
    }
    // From here a write that fails stops the report: the lines below that said where it went give
    // way to the not-written line.
    const int noteRow = rt.csrlin();
    try {
        stopUnless(S(8541, rt.printFileLn(7, left(v.NE_s, toInt16(IST)), ", ", "you were born on: ")));
        stopUnless(S(8542, rt.printFileLn(7, v.AY_s, ",  ", v.MT_s, numberText(v.D1), ",", numberText(v.Y2),
                                          " ", "-", livedText(V))));
        stopUnless(S(8543, rt.printFileLn(7)));

        // Where the report went.
        S(8550, rt.locate(rt.csrlin(), 1));
        S(8551, rt.print("Your Report has been sent to a FILE named: ", "\""));
        S(8552, rt.color(15, 1); rt.print(SINGLECHART_s));
        S(8553, rt.color(14); rt.print("\""));
        S(8554, rt.printLn("(in the 'graph\\' directory and to the Printer.  If you wish to"));
        S(8555, rt.printLn("keep the file for later viewing or to print again using your"));
        S(8556, rt.printLn("favorite 'NotePad.exe' type software."));
        S(8557, rt.printLn());
        S(8558, rt.printLn("Please RE-NAME it before running another graph."));
        S(8559, MFILE_s = std::string(kMfile); LINE_s = std::string(kRuleLength, '_'));
        stopUnless(S(8560, rt.printFileLn(7, "    ", MFILE_s)));
        stopUnless(S(8561, rt.printFileLn(7, " ", LINE_s)));

        // One row a day from the start date on, with the holiday and birthday lines.
        S(8570, v.D2 = v.D2 - 1; V = V - 1);
        for (v.I = 1; v.I <= v.DTP; v.I = v.I + 1) {
            S(8571, v.K = 0; V = V + 1; v.D2 = v.D2 + 1);
            settleRowDate(p, v, false);
            // A chart that starts on a birthday opens with its birthday line.
            IF(8580, v.I == 1 && v.M2 == v.M1 && v.D2 == v.D1) {
                S(8581,
                  v.HAPPY_s = std::string(kHappyBefore) + numberText(v.Y3 - v.Y2) + std::string(kHappyAfter);
                  v.HAPPY = 1);
                birthdayTuneRoutine(p);
                stopUnless(birthdayLine(p, v));
            }
            // The birthday line follows the row of the day before the birthday. A birthday that its
            // month lacks this year (29 February in a common year) gets it after the month's last row.
            S(8582, NY = birthdayAfterRow(v.D, v.M2, v.D2, v.Y3, v.M1, v.D1));
            IF(8587, NY != 0) {
                S(8588,
                  v.HAPPY_s = std::string(kHappyBefore) + numberText(NY - v.Y2) + std::string(kHappyAfter);
                  v.HAPPY = 1);
                birthdayTuneRoutine(p);
            }
            // The year text changes once a year: it is made anew only then.
            IF(8589, YR1_s.empty() || v.Y3 != YR1) S(8590, YR1 = v.Y3; YR1_s = chartYearText(v.Y3));
            S(8591, G = 20; p.g.P = kCycleP);
            S(8592, C5 = FNALP(V, p.g.P, kIntellectualDays) + G; S5 = FNALP(V, p.g.P, kEmotionalDays) + G;
              P5 = FNALP(V, p.g.P, kPhysicalDays) + G);
            S(8593, E28 = FNGLP(V, p.g.P, kEmotionalDays); E33 = FNGLP(V, p.g.P, kIntellectualDays);
              E23 = FNGLP(V, p.g.P, kPhysicalDays));
            S(8594, PSTR_s = std::string(kRowFormat); PSTR_s[39] = '|');
            S(8595, PSTN = E28 == -100 ? 6 : 7; PSTR_s[static_cast<size_t>(toInt16(S5 + PSTN) - 1)] = 'E');
            S(8596, PSTN = E33 == -100 ? 6 : 7; PSTR_s[static_cast<size_t>(toInt16(C5 + PSTN) - 1)] = 'I');
            S(8597, PSTN = E23 == -100 ? 6 : 7; PSTR_s[static_cast<size_t>(toInt16(P5 + PSTN) - 1)] = 'P');
            IF(8598, S5 == 33) S(8599, PSTR_s[76] = '*');
            IF(8600, P5 == 33) S(8601, PSTR_s[77] = '*');
            IF(8602, C5 == 33) S(8603, PSTR_s[78] = '*');
            IF(8604, v.M2 == 12 && v.D2 == 25) {
                S(8605, v.M_s = std::string(kChristmasLine));
                stopUnless(S(8606, rt.printFileLn(7, v.M_s)));
            }
            IF(8607, v.M2 == 1 && v.D2 == 1) {
                S(8608, v.M_s = std::string(kNewYearLine));
                stopUnless(S(8609, rt.printFileLn(7, v.M_s)));
            }
            // The row and its line end go out in one write.
            stopUnless(S(8610, rt.printFile(7, formatUsing(PSTR_s, {v.M2, v.D2, YR1_s, FNBLP(V), FNDLP(V),
                                                                    FNCLP(V), E28, E33, E23}) +
                                                   "\r\n")));
            IF(8611, v.HAPPY != 0) stopUnless(birthdayLine(p, v));
        }

        // The closing lines; the viewer follows.
        stopUnless(S(8620, rt.printFileLn(7, " ", LINE_s)));
        stopUnless(S(8621, rt.printFile(7, Tab{14}, "E", Tab{19}, "I", Tab{24}, "P", Tab{59}, "E", Tab{66},
                                        "I", Tab{73}, "P", "   *")));
        stopUnless(S(8622, rt.printFileLn(7, Tab{5}, MFILE_s)));
        stopUnless(S(8623, rt.close(7)));
    } catch (const ReportCut&) {
        discardReport(p, 7);
        reportCutShown(p, noteRow, 1, 79);
        return;
    }
    PFSLP(p);
    S(8624, p.g.FILENAME_s = "");
}

}  // namespace lum
