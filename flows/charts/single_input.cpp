/*
 * Runs the single-chart input through the runtime and the shared person routines, keeping every
 * value in ChartVars. It reads the name, looks it up, draws the introduction page and reads the
 * start date. It then takes the birth date from the record's DT1 to DT3 or from the keyboard, and
 * compares the two day numbers. traitsOf(v.kind) decides the menu blanking, whether Enter takes
 * the default name, the report size test and the flag file; only the print kind asks for months
 * and builds THISDATE_s. Labels and goto form the loops: "Any changes" jumps back to carriedName,
 * and an unborn date to clearMenu.
 */
#include "flows/charts/single_input.hpp"

#include <cmath>

#include "flows/charts/date_entry.hpp"
#include "flows/charts/person_lookup.hpp"
#include "model/texts.hpp"

namespace lum {

namespace {

// Declared ahead because singleChartInput calls it and its body comes after.
void dayField(Program& p, ChartVars& v);

// fieldEntry writes the month from DATECOL1 + 1, the day from DATECOL1 + 4 and the year from
// DATECOL1 + 7, so this mask's dashes fall between the parts.
std::string dateTemplate() {
    return "   -  -";
}

}  // namespace

// 3 months give floor(91.5 + 0.5) = 92 rows, and 1 month gives floor(30.5 + 0.5) = 31.
float rowsForMonths(double months) {
    return static_cast<float>(floorOf(months * 30.5 + 0.5));
}

// The answer is cut to its integer part first: "2.9" gives 2 months and 61 rows, and an answer
// worth 0 counts as 1 month, 31 rows.
float monthsToRows(const std::string& answer) {
    double months = floorOf(valueOf(answer));
    if (months == 0) months = 1;
    return rowsForMonths(months);
}

void singleChartInput(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    const ChartModuleTraits& t = traitsOf(v.kind);
    const bool print = v.kind == ChartModuleKind::Print;
    // The first pass skips carriedName, so NFME_s keeps its value; only a "Y" to "Any changes"
    // enters there.
    goto clearMenu;

carriedName:
    S(11500, v.NFME_s = v.TEMPNAME_s);
    S(11501, v.TEMPNAME_s = "");

clearMenu:
    for (int row = 19; row <= 23; ++row) {
        S(11502, rt.locate(row, 1));
        S(11503, rt.print(repeat(t.menuBlanks, ' ')));
    }
    S(11504, rt.locate(19, 1));
    // A default beginning with "m" or with the module's default marker is replaced by the current
    // NE_s.
    IF(11505, left(v.NFME_s, 1) == "m" || left(v.NFME_s, 1) == std::string(1, t.defaultMarker)) {
        S(11506, v.NFME_s = v.NE_s);
    }

namePrompt:
    S(11510, rt.color(toInt16(v.YELLOW), 0));
    S(11511, rt.print("Name on chart: ", v.NFME_s, repeat(10, ' ')));
    S(11512, rt.color(7));
    S(11513, rt.locate(19, 16));
    S(11514, v.NE_s = rt.lineInput());
    // Only modules whose traits set enterTakesDefault let an empty line take NFME_s; for the
    // others an empty line asks again.
    if (t.enterTakesDefault) {
        IF(11515, v.NE_s.empty()) S(11516, v.NE_s = v.NFME_s);
    }
    IF(11517, v.NE_s.empty()) {
        S(11518, rt.locate(19, 1));
        goto namePrompt;
    }

    // The capitalised name replaces the typed one and the rest of the default.
    capitaliseNameRoutine(p, v);
    S(11520, rt.locate(19, 16));
    // Blanks 27 cells after the prompt, so no typed text longer than the capitalised name is left
    // showing.
    S(11521, rt.print(repeat(27, ' '), Zone{}));
    S(11522, rt.locate(19, 16));
    S(11523, rt.print(v.NE_s));
    personLookUp(p, v);
    // NFME_s takes NAME1 of the record personLookUp left in REC, whether or not the name was
    // found, as the next default.
    S(11524, v.NFME_s = v.REC.NAME1.value());

    // The chart introduction page.
    S(11530, rt.color(toInt16(v.CYAN), 1));
    S(11531, rt.cls());
    S(11532, rt.locate(1, 1));
    S(11533, rt.printLn("This chart specifically printed for " + v.NE_s + "."));
    S(11534, rt.printLn("Compiled on " + rt.date() + "      -     " + "(C) " + v.CDATE_s + " " +
                        std::string(kMakerName)));
    S(11535, rt.color(toInt16(v.LRED)));
    S(11536, rt.printLn(Tab{12}, "Lumivar is the rhythmic course of the life process of an individual."));
    S(11537, rt.printLn());
    S(11538, rt.color(toInt16(v.YELLOW)));
    S(11539, rt.printLn("The MEDIAN, line (0), is the critical and is when most accidents MAY occur."));
    S(11540, rt.printLn(Tab{12}, "The high periods (+) are when you have the most energy, and the low"));
    S(11541, rt.printLn(Tab{12}, "periods (-) are regarded as recuperative periods."));
    S(11542, rt.color(toInt16(v.CYAN)));
    S(11543, rt.locate(21, 1));
    S(11544, rt.print(repeat(80, ' ')));
    S(11545, rt.locate(22, 1));
    S(11546, rt.print(repeat(80, ' ')));
    S(11547, rt.locate(21, 1));
    S(11548, rt.color(toInt16(v.LGREEN)));
    S(11549, rt.print("STARTING DATE FOR CHART? (Default="));
    S(11550, rt.color(15));
    S(11551, rt.print(rt.date()));
    S(11552, rt.color(toInt16(v.LGREEN)));
    S(11553, rt.print(") "));
    S(11554, v.DATECOL1 = static_cast<float>(rt.pos() + 1));
    S(11555, rt.locate(rt.csrlin(), toInt16(v.DATECOL1)));
    S(11556, rt.print(dateTemplate()));
    S(11557, rt.color(toInt16(v.CYAN)));

    // The start date: Enter (or no month) on the month takes today.
startMonth:
    // UU = 20 makes fieldEntry write on row 21, the prompt's row, and U = 1 asks for two
    // characters.
    S(11560, v.UUU = v.DATECOL1; v.UU = 20; v.U = 1);
    fieldEntry(p, v);
    S(11561, v.M = static_cast<float>(valueOf(v.AB_s)));
    // Enter on the empty month leaves M at 0 or below. Today's date is then split from rt.date()
    // as MM-DD-YYYY, and the print kind leaves THISDATE_s empty.
    IF(11562, v.M <= 0) {
        S(11563, v.M = static_cast<float>(valueOf(mid(rt.date(), 1, 2))));
        S(11564, v.DD = static_cast<float>(valueOf(mid(rt.date(), 4, 2))));
        S(11565, v.Y = static_cast<float>(valueOf(mid(rt.date(), 7, 4))));
        S(11566, rt.locate(21, toInt16(v.DATECOL1)));
        S(11567, rt.printLn(rt.date()));
        if (print) S(11568, v.THISDATE_s = "");
        goto rowCount;
    }
    IF(11569, v.M > 12) {
        S(11570, rt.beep());
        goto startMonth;
    }
    S(11571, v.DATECOL2 = v.DATECOL1 + 3);
    dayField(p, v);
    S(11576, v.UUU = v.DATECOL2 + 3; v.U = 3);
    fieldEntry(p, v);
    S(11577, v.Y = static_cast<float>(valueOf(v.AB_s)));
    // Month 3, day 7 and year text "2024" give "2024-03-07_".
    if (print) S(11578, v.THISDATE_s = v.AB_s + "-" + twoDigits(v.M) + "-" + twoDigits(v.DD) + "_");

rowCount:
    S(11580, v.AB_s = "");
    if (!print) {
        // The chart screen asks nothing and takes its row count from ELINE, the height the chart
        // page also uses.
        S(11581, v.DTP = v.ELINE);
    } else {
    months:
        S(11582, rt.color(toInt16(v.LGREEN)));
        S(11583, rt.print("HOW MANY MONTHS ("));
        S(11584, rt.color(toInt16(v.WHITE)));
        S(11585, rt.print("@30.5"));
        S(11586, rt.color(toInt16(v.YELLOW)));
        S(11587, rt.print(" DAYS PER MONTH"));
        S(11588, rt.color(toInt16(v.LGREEN)));
        S(11589, rt.print(")? 1"));
        // The cursor steps back onto the printed "1", so the answer is typed over that shown
        // default.
        PLACECURSOR(p);
        S(11590, rt.color(toInt16(v.LGRAY)));
        S(11591, v.DTP_s = rt.lineInput());
        S(11592, v.DTP = monthsToRows(v.DTP_s));
        // Too many months, or a report that would not fit on the disk, is refused like a date out
        // of range.
        IF(11593, !t.reportRowsFit(rt, v)) {
            S(11594, rt.beep());
            S(11595, rt.locate(22, 1));
            S(11596, rt.print(repeat(79, ' ')));
            S(11597, rt.locate(22, 1));
            goto months;
        }
    }

    // M2, D2, Y3 hold the start date (in a compatibility analysis D2 is person two's birth day).
    S(11600, v.M2 = v.M; v.D2 = v.DD; v.Y3 = v.Y);
    // Z keeps the start date's day number, because the birth date's day number later arrives in T.
    dayNumberRoutine(p, v);
    S(11601, v.Z = v.T);
    S(11602, rt.printLn());

    // The birth date: from the record, or typed (and filed on request).
    IF(11610, v.DT1 > 0) {
        // A found record supplies the birth date, and DT1 is reset to 0 once it has been used.
        S(11611, v.M = v.DT1; v.DD = v.DT2; v.Y = v.DT3);
        S(11612, v.DT1 = 0);
        goto anyChanges;
    }
    notOnFileQuestion(p, v);
    // notOnFileQuestion leaves only "Y" or "N", so every "Y" is asked for a gender.
    IF(11613, v.WF_s != "N") {
        S(11614, v.EGEN_s = "ENTER " + upper(v.NE_s) + "'S GENDER: ");
        S(11615, rt.locate(23, 1));
        // The prompt stands even when its blank fill fails (a name of over 60 characters).
        S(11616, rt.print(v.EGEN_s); rt.print(repeat(60 - static_cast<int>(v.NE_s.size()), ' ')));
        // The cursor goes two columns past the prompt's length, which leaves one blank after its
        // ": ".
        S(11617, rt.locate(23, toInt16(static_cast<double>(v.EGEN_s.size()) + 2)));
        S(11618, v.GENDER_s = rt.lineInput());
        S(11619, rt.locate(23, 1));
        S(11620, rt.print(repeat(60, ' ')));
        normaliseGenderRoutine(p, v);
    }
    // On "N" the typed name becomes the next default.
    IF(11621, v.WF_s == "N") S(11622, v.NFME_s = v.NE_s);
    S(11623, rt.locate(23, 1));
    S(11624, rt.print(repeat(70, ' ')));
    S(11625, rt.locate(23, 1));
    S(11626, rt.print("ENTER " + upper(v.NE_s) + "'S BIRTHDATE ("));
    S(11627, rt.color(15));
    S(11628, rt.print("MM-DD-YYYY"));
    S(11629, rt.color(toInt16(v.CYAN)));
    S(11630, rt.print(") "));
    S(11631, v.DATECOL1 = static_cast<float>(rt.pos() + 1));
    S(11632, rt.locate(rt.csrlin(), toInt16(v.DATECOL1)));
    S(11633, rt.print(dateTemplate()));
birthMonth:
    // UU is the current row minus 1, so fieldEntry writes on the birth date prompt's own row.
    S(11634, v.UUU = v.DATECOL1; v.U = 1; v.UU = static_cast<float>(rt.csrlin() - 1));
    fieldEntry(p, v);
    S(11635, v.M = static_cast<float>(valueOf(v.AB_s)));
    // Unlike the start month, an empty or zero birth month is refused with a beep.
    IF(11636, v.M > 12 || v.M <= 0) {
        S(11637, rt.beep());
        goto birthMonth;
    }
    S(11638, v.AB_s = "");
    S(11639, v.DATECOL2 = v.DATECOL1 + 3);
    dayField(p, v);
    S(11644, v.AB_s = "");
    S(11645, v.UUU = v.DATECOL2 + 3; v.U = 3);
    fieldEntry(p, v);
    S(11646, v.Y = static_cast<float>(valueOf(v.AB_s)));
    S(11647, v.AB_s = right(numberText(v.Y), 4));
    // Month 7, day 4 and year 1985 give AD2_s "07-04-1985", the text fileRecord writes.
    S(11648, v.AD2_s = twoDigits(v.M) + "-" + twoDigits(v.DD) + "-" + v.AB_s);
    S(11649, v.AD1_s = v.NE_s);
    IF(11650, v.WF_s == "Y") fileRecord(p, v);

anyChanges:
    // The cursor goes back onto the printed "N", and Enter counts as "N".
    S(11660, rt.print("Any changes (Y/N) ? N"));
    S(11661, rt.locate(rt.csrlin(), rt.pos() - 1));
answer:
    S(11662, v.YN_s = upper(rt.waitKey()));
    IF(11663, v.YN_s == "\r") S(11664, v.YN_s = "N");
    // "Y" carries the name to carriedName and repeats everything from the menu blanking on.
    IF(11665, v.YN_s == "Y") {
        S(11666, v.TEMPNAME_s = v.NE_s);
        goto carriedName;
    }
    IF(11667, v.YN_s != "N") goto answer;

    if (!print) {
        S(11670, rt.color(7, 0));
    } else {
        S(11671, rt.cls());
        S(11672, rt.color(7, 1));
        S(11673, rt.color(7, 0));
    }
    S(11674, v.AB_s = "");
    // M1, D1 and Y2 keep the birth date for the chart page's birth line and birthday test.
    S(11675, v.M1 = v.M; v.D1 = v.DD; v.Y2 = v.Y);

    // Born yet? The birth date's day number and weekday stay in T and J for the chart.
    dayNumberRoutine(p, v);
    // A birth day number greater than the start's (Z) means a birth after the start date.
    IF(11680, v.T > v.Z) {
        if (!print) {
            // The screen kind first clears the not-filed line so the message on row 23 does not
            // mix with it, then shows it for two seconds and starts again at the menu blanking.
            clearNotFiledLine(p, v);
            S(11681, rt.locate(23, 1));
            S(11682, rt.printLn("******* Don't try to kid me, You weren't born yet!!!! Try again."));
            S(11683, rt.print(repeat(50, ' ')));
            // A pause long enough to read the message (key traps are served meanwhile).
            S(11684, rt.delay(2.0));
            goto clearMenu;
        }
        // The print kind plays three falling tones, waits for a key, writes the flag file and
        // enters the chart print module anew.
        S(11685, rt.sound(262, 5));
        S(11686, rt.sound(131, 5));
        S(11687, rt.sound(65, 10));
        S(11688, rt.color(toInt16(v.LRED), 1));
        S(11689, rt.locate(12, 8));
        S(11690, rt.printLn("******* Don't try to kid me, You weren't born yet!!!! Try again."));
        S(11691, rt.color(7));
        S(11692, rt.locate(13, 27));
        S(11693, rt.printLn("Press ANY key to continue."));
        S(11694, rt.waitInkey());
        t.writeFlagFile(p, v);
        S(11695, rt.closeAll());
        S(11696, rt.cls());
        S(11697, rt.gotoModule(Module::ChartPrint));
    }
    // V is the days lived at the start date: a birth day number of 1000 and a start day number of
    // 1365 give 365.
    S(11698, p.g.V = v.T - v.Z);
    S(11699, p.g.V = std::fabs(p.g.V));
}

namespace {

// The day of a date: asked again with the beep until it lies in 1 to 31.
void dayField(Program& p, ChartVars& v) {
    // UU stays as the caller left it, so the day goes on the same row as its month.
    Runtime& rt = p.rt;
again:
    S(11700, v.UUU = v.DATECOL2; v.U = 1);
    fieldEntry(p, v);
    S(11701, v.DD = static_cast<float>(valueOf(v.AB_s)));
    IF(11702, v.DD > 31 || v.DD <= 0) {
        S(11703, rt.beep());
        goto again;
    }
}

}  // namespace

}  // namespace lum
