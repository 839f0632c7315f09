#include "flows/charts/row_date.hpp"

namespace lum {

void settleRowDate(Program& p, ChartVars& v, bool newYearBanner) {
    Runtime& rt = p.rt;
    float ML = 0;
monthEnd:
    S(14001, v.K = 0);
    IF(14002, v.M2 == 2 && gregorianLeapYear(v.Y3)) S(14003, v.K = 1);
    S(14004, ML = 0; ML = chartMonthDays(v.D, v.M2, v.Y3));
    IF(14005, v.D2 > ML) {
        // A day past the month's end (a start day such as 02-31) runs on into the next month.
        S(14006, v.D2 = ML > 0 ? v.D2 - ML : 1; v.M2 = v.M2 + 1);
        IF(14007, v.M2 > 12) {
            if (newYearBanner) S(14008, v.HAPPY_s = "* HAPPY NEW YEAR *"; v.HAPPY = 1);
            S(14009, v.M2 = 1; v.Y3 = v.Y3 + 1);
        }
        goto monthEnd;
    }
}

}  // namespace lum
