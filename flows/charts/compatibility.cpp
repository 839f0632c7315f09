#include "flows/charts/compatibility.hpp"

#include <cmath>

#include "flows/charts/date_entry.hpp"
#include "flows/charts/person_lookup.hpp"

namespace lum {

namespace {

// What the two chart modules do differently in the analysis; everything else is shared.
struct ModuleDifferences {
    // The explanation's end: after "... apart.  " on row 5, and the line that follows.
    std::string_view explanationEnd;
    std::string_view explanationLast;
    // An empty first name is asked for again one row lower (the entry row is taken afresh from
    // the cursor), not on the same row.
    bool firstNameMovesDown;
    std::string_view firstDatePrompt;
    // The weekday, month and year texts are kept for the report.
    bool keepsReportTexts;
};

constexpr ModuleDifferences kScreenModule{kCompatExplanationEnd, kCompatExplanation4, false,
                                          "birthday (MM-DD-YYYY): ", false};
constexpr ModuleDifferences kPrintModule{
    "       Please do not be upset if your compatability average is less", "       than 100%!", true,
    "birthday (MM-DD-YYYY) ", true};

const ModuleDifferences& differences(const ChartVars& v) {
    return v.kind == ChartModuleKind::Print ? kPrintModule : kScreenModule;
}

// One person's entry: where its prompts stand and which name variable it fills.
struct PersonEntry {
    int nameRow;                  // the name prompt's row; gender and date prompts use the next
    std::string_view namePrompt;  // with the blanks that follow it
    bool nameMovesDown;           // an empty answer is read again one row lower
    std::string_view genderPrompt;
    std::string_view datePrompt;
    std::string ChartVars::*name;  // A1$ or B1$
    // The result screen follows this person's entry at once: a line saying that the person could
    // not be filed waits for a key. (Person one's stays while person two's name is asked.)
    bool keyAfterNotFiled;
};

void enterPerson(Program& p, ChartVars& v, const PersonEntry& e);
void birthLine(Program& p, ChartVars& v, int row, const std::string& name, float K, float month, float day,
               float year, std::string* keptDay, std::string* keptMonth, std::string* keptYear);

}  // namespace

float compatibilityPercent(float offset, float length) {
    const long double perDay = 100.0L / static_cast<long double>(length);
    return static_cast<float>(std::fabs(100.0L - 2.0L * static_cast<long double>(offset) * perDay));
}

Compatibility compatibilityOf(float days) {
    Compatibility c;
    c.P3 = std::fmod(days, 23.0f);
    c.S3 = std::fmod(days, 28.0f);
    c.C3 = std::fmod(days, 33.0f);
    c.P5 = compatibilityPercent(c.P3, 23);
    c.S5 = compatibilityPercent(c.S3, 28);
    c.C5 = compatibilityPercent(c.C3, 33);
    c.A5 = compatibilityAverage(c.P5, c.S5, c.C5);
    return c;
}

float compatibilityAverage(float P5, float S5, float C5) {
    const float sum = P5 + S5;
    return (sum + C5) / 3.0f;
}

void compatibilityAnalysis(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    const ModuleDifferences& d = differences(v);

    // The input screen.
    S(13000, rt.color(toInt16(v.CYAN), 1));
    S(13001, rt.cls());
    S(13002, rt.printLn(kCompatTitle));
    S(13003, rt.printLn());
    S(13004, rt.color(toInt16(v.YELLOW)));
    S(13005, rt.printLn(kCompatExplanation1));
    S(13006, rt.printLn(kCompatExplanation2));
    S(13007, rt.print(kCompatExplanation3));
    S(13008, rt.printLn(d.explanationEnd));
    S(13009, rt.printLn(d.explanationLast));
    S(13040, rt.color(toInt16(v.CYAN)));

    // Person one, then person two.
    enterPerson(p, v,
                {10,
                 "What is person one's name?  "
                 "        ",
                 d.firstNameMovesDown, "ENTER GENDER: ", d.firstDatePrompt, &ChartVars::A1_s, false});
    S(13041, v.E1 = v.M; v.F1 = v.DD; v.G1 = v.Y);
    dayNumberRoutine(p, v);
    S(13042, v.Z2 = v.T);
    S(13043, v.K1 = v.J + 1);
    enterPerson(p, v,
                {14,
                 "What is person two's name?  "
                 "          ",
                 false,
                 "ENTER GENDER: "
                 "                                                  ",
                 "birthday  (MM-DD-YYYY) ", &ChartVars::B1_s, true});
    // D2 holds person two's birth day here (in a single chart it is the start day).
    S(13044, v.E2 = v.M; v.D2 = v.DD; v.G2 = v.Y);
    dayNumberRoutine(p, v);
    S(13045, v.P2 = std::fabs(v.Z2 - v.T));
    S(13046, v.K2 = v.J + 1);

    // The percents.
    S(13050, v.Z = v.P2);
    Compatibility c;
    S(13051, c = compatibilityOf(v.Z));
    S(13052, v.P3 = c.P3; v.S3 = c.S3; v.C3 = c.C3);
    S(13053, v.P5 = c.P5; v.S5 = c.S5; v.C5 = c.C5);
    S(13054, v.A5 = c.A5);

    // The result screen.
    S(13060, rt.color(toInt16(v.LGRAY), 0));
    S(13061, rt.cls());
    S(13062, rt.bload("overlays\\lumcomp.bsv"));
    S(13063, rt.locate(11, 28));
    S(13064, rt.color(toInt16(v.LGREEN)));
    S(13065, rt.print(v.A1_s, " and ", v.B1_s, "."));
    const bool keep = d.keepsReportTexts;
    birthLine(p, v, 13, v.A1_s, v.K1, v.E1, v.F1, v.G1, keep ? &v.COMPATDAY1_s : nullptr, &v.COMPATMONTH1_s,
              &v.COMPATYEAR1_s);
    birthLine(p, v, 14, v.B1_s, v.K2, v.E2, v.D2, v.G2, keep ? &v.COMPATDAY2_s : nullptr, &v.COMPATMONTH2_s,
              &v.COMPATYEAR2_s);
    S(13100, rt.locate(16, 55));
    S(13101, rt.color(toInt16(v.LRED)));
    S(13102, rt.printUsing(v.CP_s, {double(v.P5)}); rt.printLn());
    S(13103, rt.locate(17, 55));
    S(13104, rt.color(toInt16(v.CYAN)));
    S(13105, rt.printUsing(v.CP_s, {double(v.S5)}); rt.printLn());
    S(13106, rt.locate(18, 55));
    S(13107, rt.color(toInt16(v.YELLOW)));
    S(13108, rt.printUsing(v.CP_s, {double(v.C5)}); rt.printLn());
    S(13109, rt.locate(20, 55));
    S(13110, rt.color(toInt16(v.MAGENTA)));
    S(13111, rt.printUsing(v.CP_s, {double(v.A5)}));
    S(13112, rt.color(toInt16(v.LGRAY)));

    // The chart screen module's closing prompt stands on row 25, under the result.
    if (v.kind == ChartModuleKind::Screen) S(13113, v.LASTLINE = v.ELINE - 25);
}

namespace {

// Asks for one person's name, looks the person up, and for a person not on file asks whether to
// file, the gender and the birth date; leaves the birth date in M, DD and Y.
void enterPerson(Program& p, ChartVars& v, const PersonEntry& e) {
    Runtime& rt = p.rt;
    std::string& name = v.*e.name;
    S(13200, rt.locate(e.nameRow, 16));
    S(13201, rt.print(e.namePrompt));
rowOfEntry:
    S(13202, v.THISLINE = static_cast<float>(rt.csrlin()));
entry:
    S(13203, rt.locate(toInt16(v.THISLINE), 44));
    S(13204, name = rt.lineInput());
    IF(13205, name == "") {
        if (e.nameMovesDown) goto rowOfEntry;
        goto entry;
    }
    S(13206, v.NE_s = name);
    capitaliseNameRoutine(p, v);
    S(13207, name = v.NE_s);
    personLookUp(p, v);
    IF(13208, v.DT1 > 0) {
        S(13209, name = v.N2_s);
        S(13210, v.M = v.DT1; v.DD = v.DT2; v.Y = v.DT3);
        return;
    }
    notOnFileQuestion(p, v);
    IF(13211, v.WF_s == "Y") {
        S(13212, rt.locate(e.nameRow + 1, 16));
        S(13213, rt.print(e.genderPrompt));
        S(13214, v.THISLINE = static_cast<float>(rt.csrlin()));
        S(13215, rt.locate(toInt16(v.THISLINE), 30));
        S(13216, v.GENDER_s = rt.lineInput());
        normaliseGenderRoutine(p, v);
    }
    S(13217, rt.locate(e.nameRow + 1, 16));
    S(13218, rt.print("What is ", name, "'s ", e.datePrompt));
    DOBLP(p, v.MONIN, v.DAYIN, v.YEARIN);
    S(13219, v.M = v.MONIN; v.DD = v.DAYIN; v.Y = v.YEARIN);
    S(13220, v.AD3_s = twoDigits(v.M));
    S(13221, v.AD4_s = twoDigits(v.DD));
    S(13222, v.AD2_s = v.AD3_s + "-" + v.AD4_s + "-" + right(numberText(v.Y), 4));
    S(13223, v.AD1_s = name);
    IF(13224, v.WF_s == "Y") fileRecord(p, v);
    if (e.keyAfterNotFiled) keyAfterNotFiledLine(p, v);
}

// One birth line of the result screen: the name, "was born on", the weekday, month, day and year.
void birthLine(Program& p, ChartVars& v, int row, const std::string& name, float K, float month, float day,
               float year, std::string* keptDay, std::string* keptMonth, std::string* keptYear) {
    Runtime& rt = p.rt;
    S(13300, rt.locate(row, 15));
    S(13301, rt.color(toInt16(v.LGREEN)));
    S(13302, rt.print(name));
    S(13303, rt.color(toInt16(v.LGRAY)));
    S(13304, rt.print(" was born on "));
    S(13305, v.B9 = K);
    weekdayAbbreviationRoutine(p, v);
    S(13306, rt.color(toInt16(v.LRED)));
    S(13307, rt.print(v.AY_s));
    S(13308, rt.color(toInt16(v.LGRAY)));
    S(13309, rt.print(", "));
    S(13310, v.A9 = month);
    monthAbbreviationRoutine(p, v);
    S(13311, rt.print(v.MT_s, numberText(day), ",", year));
    if (keptDay) S(13312, *keptDay = v.AY_s; *keptMonth = v.MT_s; *keptYear = numberText(year));
}

}  // namespace

}  // namespace lum
