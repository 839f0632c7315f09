/*
 * Reads a date from the keyboard through the runtime, steps the cursor back one column and returns
 * the report title's column. DOBLP keeps month, day and year as strings, echoes each accepted
 * digit, and checks month and day only once both of their digits are in.
 */
#include "flows/charts/date_entry.hpp"

namespace lum {

namespace {
bool isDigitKey(const std::string& key) {
    return key.size() == 1 && isDigit(key[0]);
}
}  // namespace

void DOBLP(Program& p, float& MONIN, float& DAYIN, float& YEARIN) {
    Runtime& rt = p.rt;
    std::string month, day, year, key;
    int firstCol = 0, dayCol = 0;
    // firstCol is where the month starts, and both Backspace and a refused month put the cursor
    // back there.
    S(20001, firstCol = rt.pos());

monthKey:
    S(20002, key = rt.waitInkey());
    // Backspace is honoured only in the month: it blanks two cells and restarts the month. In the
    // day and year it is ignored like any other non-digit.
    IF(20003, key == "\b") {
        S(20004, rt.locate(rt.csrlin(), firstCol));
        S(20005, rt.print("  "));
        S(20006, rt.locate(rt.csrlin(), firstCol));
        S(20007, month = "");
        goto monthKey;
    }
    IF(20008, !isDigitKey(key)) goto monthKey;
    S(20009, rt.print(key));
    S(20010, month += key);
    IF(20011, month.size() < 2) goto monthKey;
    S(20012, rt.print("-"));
    // Typing 1 then 3 prints "13-" and fails the 1 to 12 test. Only the first cell is blanked, and
    // the next two digits and their dash write over the rest.
    IF(20013, valueOf(month) < 1 || valueOf(month) > 12) {
        S(20014, month = "");
        S(20015, rt.locate(rt.csrlin(), firstCol));
        S(20016, rt.print(" "));
        S(20017, rt.locate(rt.csrlin(), firstCol));
        goto monthKey;
    }
    S(20018, dayCol = rt.pos());

dayKey:
    S(20019, key = rt.waitInkey());
    IF(20020, !isDigitKey(key)) goto dayKey;
    S(20021, rt.print(key));
    S(20022, day += key);
    IF(20023, day.size() < 2) goto dayKey;
    S(20024, rt.print("-"));
    // The day is tested against 1 to 31 only, not against its month, so 02-31 passes here.
    IF(20025, valueOf(day) < 1 || valueOf(day) > 31) {
        S(20026, day = "");
        S(20027, rt.locate(rt.csrlin(), dayCol));
        S(20028, rt.print(" "));
        S(20029, rt.locate(rt.csrlin(), dayCol));
        goto dayKey;
    }

yearKey:
    S(20030, key = rt.waitInkey());
    IF(20031, !isDigitKey(key)) goto yearKey;
    S(20032, rt.print(key));
    S(20033, year += key);
    // The year takes exactly four digits, with no range test and no trailing dash.
    IF(20034, year.size() < 4) goto yearKey;

    S(20035, MONIN = static_cast<float>(valueOf(month)));
    S(20036, DAYIN = static_cast<float>(valueOf(day)));
    S(20037, YEARIN = static_cast<float>(valueOf(year)));
}

void PLACECURSOR(Program& p) {
    Runtime& rt = p.rt;
    float CURLIN = 0, POSLINE = 0;
    S(20040, CURLIN = static_cast<float>(rt.csrlin()));
    // pos() is 1-based, so pos() - 1 is the column just left of the cursor.
    S(20041, POSLINE = static_cast<float>(rt.pos() - 1));
    S(20042, rt.locate(toInt16(CURLIN), toInt16(POSLINE)));
}

float CENTERLP() {
    return 22;
}

}  // namespace lum
