/*
 * Draws the chart screen page: a legend and a birth line, then one row a day from the start date,
 * DTP - 10 rows in all. Each row shows the date, the three cycle marks at their columns and their
 * percents. V (days lived) and D2 step by one each row, and settleRowDate carries D2 into later
 * months and years. The birthday, Christmas and new-year tests set HAPPY and HAPPY_s for
 * holidayBanner.
 */
#include "flows/chartscreen/chart_page.hpp"

#include "flows/charts/row_date.hpp"
#include "model/cycles.hpp"
#include "model/texts.hpp"

namespace lum {

namespace {

const std::string kHeart(1, '\x03'), kSmile(1, '\x01'), kDarkSmile(1, '\x02'), kRoot(1, '\xFB'),
    kBar(1, '\xB3');

}  // namespace

void chartPage(Program& p, ChartVars& v) {
    Runtime& rt = p.rt;
    float& V = p.g.V;
    float IST = 0, G = 0, C5 = 0, S5 = 0, P5 = 0, r = 0;
    float E28 = 0, E33 = 0, E23 = 0;
    std::string CH1_s, CH2_s, YR1_s;

    // Page set-up: the legend, the birth line, the symbols row and the header.
    IF(6500, v.ELINE > 25) S(6501, rt.screenSize(80, toInt16(v.ELINE)));
    S(6502, rt.color(toInt16(v.CYAN), 1));
    S(6503, rt.cls());
    S(6504, rt.print("GRAPH SYMBOLS:  "));
    S(6505, rt.color(12); rt.print(kHeart));
    S(6506, rt.color(15); rt.print(" ", kLegendTexts[0]));
    S(6507, rt.color(toInt16(v.YELLOW)); rt.printLn(Tab{51}, kChartPageNotice));
    S(6508, rt.color(10); rt.print(Tab{17}, kSmile));
    S(6509, rt.color(15); rt.printLn(" ", kLegendTexts[1]));
    S(6510, rt.color(11); rt.print(Tab{17}, kRoot));
    S(6511, rt.color(15); rt.printLn(" ", kLegendTexts[2]));
    S(6512, rt.color(12); rt.print(Tab{17}, "*"));
    S(6513, rt.color(15); rt.printLn(" ", kLegendTexts[3]));

    S(6520, rt.color(toInt16(v.LGREEN)));
    // instr gives the first blank's 1-based position, so "Ann Lee" gives IST 3 and prints "Ann".
    // No blank gives -1, and the whole name is used.
    S(6521, IST = static_cast<float>(instr(v.NE_s, " ") - 1));
    IF(6522, IST < 0) S(6523, IST = static_cast<float>(v.NE_s.size()));
    S(6524, rt.print(left(v.NE_s, toInt16(IST)), ", ", "you were born on "));
    S(6525, v.B9 = v.J + 1);
    weekdayAbbreviationRoutine(p, v);
    S(6526, rt.print(v.AY_s, ", "));
    S(6527, v.A9 = v.M1);
    monthAbbreviationRoutine(p, v);
    S(6528, rt.print(v.MT_s, numberText(v.D1) + ",", numberText(v.Y2) + " ", "-"));
    S(6529, rt.printLn(livedText(V)));
    S(6530, rt.printLn());
    S(6531, v.M_s = "DATE            (-)       (0)       (+)            CAPABILITY %-TILE");
    S(6532, rt.color(10, 1));
    S(6533, rt.locate(6, 59));
    S(6534, rt.print(kSmile));
    S(6535, rt.color(11); rt.print("      ", kRoot));
    S(6536, rt.color(12); rt.print("      ", kHeart, "     ", "*"));
    S(6537, rt.color(15));
    S(6538, rt.locate(7, 7));
    S(6539, rt.printLn(v.M_s));
    S(6540, rt.color(7));
    // D2 and V are stepped back once, so the loop's first increment lands on the start date.
    S(6541, v.D2 = v.D2 - 1; V = V - 1);

    // The chart rows, one a day from the start date on.
    for (v.I = 1; v.I <= v.DTP - 10; v.I = v.I + 1) {
        S(6550, v.K = 0; V = V + 1; v.D2 = v.D2 + 1; r = v.I + 7);
        settleRowDate(p, v, true);
        IF(6560, v.M2 == v.M1 && v.D2 == v.D1) {
            S(6561, v.HAPPY_s = "*HAPPY" + numberText(v.Y3 - v.Y2) + " BIRTHDAY*"; v.HAPPY = 1);
            birthdayTuneRoutine(p);
        }
        IF(6562, v.M2 == 12 && v.D2 == 25) S(6563, v.HAPPY_s = "* MERRY CHRISTMAS *"; v.HAPPY = 1);
        S(6564, YR1_s = chartYearText(v.Y3));
        S(6565, rt.color(14));
        S(6566, rt.locate(toInt16(r), 1));
        // Month and day print two wide with literal dashes, followed by the year text in a
        // four-character field.
        S(6567, rt.printUsing(" ##_-##_-\\  \\", {v.M2, v.D2, YR1_s}); rt.printLn());
        S(6568, rt.color(7));
        // G = 20 shifts every FNALG value right by 20, and each mark is drawn at its value + 1.
        S(6569, G = 20; p.g.P = kCycleP);
        S(6570, C5 = FNALG(V, p.g.P, kIntellectualDays) + G; S5 = FNALG(V, p.g.P, kEmotionalDays) + G;
          P5 = FNALG(V, p.g.P, kPhysicalDays) + G);
        S(6571, E28 = FNGLG(V, p.g.P, kEmotionalDays); E33 = FNGLG(V, p.g.P, kIntellectualDays);
          E23 = FNGLG(V, p.g.P, kPhysicalDays));
        S(6572, rt.locate(toInt16(r), 34); rt.print(kBar));
        S(6573, CH1_s = kDarkSmile; CH2_s = kSmile);
        // An emotional mark right of the bar at column 34 is drawn as kDarkSmile; one at or left
        // of it is drawn as kSmile.
        IF(6574, S5 > 33) S(6575, std::swap(CH1_s, CH2_s));
        S(6576, rt.color(10));
        S(6577, rt.locate(toInt16(r), toInt16(S5 + 1)); rt.print(CH2_s));
        S(6578, rt.locate(toInt16(r), 57); rt.printUsing("####", {E28}));
        S(6579, rt.color(7));
        S(6580, rt.color(11));
        S(6581, rt.locate(toInt16(r), toInt16(C5 + 1)); rt.print(kRoot));
        S(6582, rt.locate(toInt16(r), 64); rt.printUsing("####", {E33}));
        S(6583, rt.color(7));
        S(6584, rt.color(12));
        S(6585, rt.locate(toInt16(r), toInt16(P5 + 1)); rt.print(kHeart));
        S(6586, rt.locate(toInt16(r), 71); rt.printUsing("####", {E23}));
        S(6587, rt.color(7));
        // A value of 33 puts its mark on the bar's column 34, and the row then gets a "*" at
        // column 79.
        IF(6588, S5 == 33 || P5 == 33 || C5 == 33) {
            S(6589, rt.locate(toInt16(r), 79); rt.color(28); rt.print("*"));
            S(6590, rt.color(7));
        }
        // Two equal percents blank the emotional (or physical) mark.
        IF(6591, E28 == E33) S(6592, rt.locate(toInt16(r), toInt16(S5 + 1)); rt.print(" "));
        IF(6593, E28 == E23) S(6594, rt.locate(toInt16(r), toInt16(S5 + 1)); rt.print(" "));
        IF(6595, E23 == E33) S(6596, rt.locate(toInt16(r), toInt16(P5 + 1)); rt.print(" "));
        IF(6597, v.HAPPY != 0) holidayBanner(p, v);
        // This test is independent of the HAPPY test above, so on the first of January
        // holidayBanner can run twice for a row.
        IF(6598, v.M2 == 1 && v.D2 == 1) {
            S(6599, v.M_s = "* HAPPY NEW YEAR *");
            holidayBanner(p, v, true);
        }
    }
}

}  // namespace lum
