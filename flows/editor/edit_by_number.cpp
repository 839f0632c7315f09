// The data editor's edit-by-number form: a record chosen by its number, its five fields asked in
// turn, then saved or abandoned.
#include "flows/editor/editor_vars.hpp"
#include "flows/editor/screen_routines.hpp"
#include "model/names.hpp"

namespace lum {

namespace {

// Where a date of the form is asked.
struct DateStep {
    int row;
    const char* label;
    const char* hint;
    bool hintLineEnd;
    int entryColumn;
    int arrowColumn;
};

// The field arrow on the record line, then white on blue for the prompt.
void fieldArrow(Runtime& rt, EditorVars& v, int column, int first) {
    S(first, rt.color(static_cast<int>(v.WHITE) + 16, static_cast<int>(v.BLACK)));
    S(first + 1, rt.locate(6, column));
    S(first + 2, rt.print(v.PNT_s));
    S(first + 3, rt.color(static_cast<int>(v.WHITE), static_cast<int>(v.BLUE)));
}

// Removes the field arrow: background black, one blank at the arrow's column.
void removeArrow(Runtime& rt, EditorVars& v, int column, int first) {
    S(first, rt.background(static_cast<int>(v.BLACK)));
    S(first + 1, rt.locate(6, column));
    S(first + 2, rt.print(" "));
}

// A line-entry answer: the prompt at row, column 2, the entry at row, column; an empty answer takes
// the stored value and sets SKIPIT.
void lineAnswer(Runtime& rt, EditorVars& v, int row, const char* prompt, int column, const Field& stored,
                std::string& answer, int first) {
    S(first, rt.locate(row, 2));
    S(first + 1, rt.print(prompt));
    S(first + 2, rt.locate(row, column));
    S(first + 3, answer = rt.lineInput());
    S(first + 4, v.SKIPIT = 0);
    IF(first + 5, answer.empty()) {
        S(first + 6, answer = stored.value());
        S(first + 7, v.SKIPIT = 1);
    }
}

// Shows a changed value in light cyan on blue at its record-line column.
void showChanged(Runtime& rt, EditorVars& v, int column, const std::string& value, int first) {
    IF(first, v.SKIPIT == 0) {
        S(first + 1, rt.color(static_cast<int>(v.LCYAN), static_cast<int>(v.BLUE)));
        S(first + 2, rt.locate(6, column));
        S(first + 3, rt.print(value));
    }
}

// One date of the form: the arrow, the prompt with its hint, the date entry field until an answer
// of at least 10 characters is given (a shorter one beeps and the field starts again with the hint
// blinking red), the echoes, and the value stored into `field` (cut to 10).
void dateStep(Program& p, EditorVars& v, const DateStep& d, Field field, std::string& accepted, int first) {
    Runtime& rt = p.rt;
    fieldArrow(rt, v, d.arrowColumn, first);
prompt:
    S(first + 4, rt.locate(d.row, 2));
    S(first + 5, rt.print(d.label));
    S(first + 6, rt.color(static_cast<int>(v.CKIT)));
    if (d.hintLineEnd) {
        S(first + 7, rt.printLn(d.hint));
    } else {
        S(first + 7, rt.print(d.hint));
    }
    S(first + 8, v.CURSORLINE = static_cast<float>(d.row);
      v.CURSORPOSITION = static_cast<float>(d.entryColumn));
    S(first + 9, v.ENTRY_s = "");
    LEKEYBOARDENTRIES(p, v.ENTRY_s, v.CURSORLINE, v.CURSORPOSITION);
    S(first + 10, v.SKIPIT = 0);
    IF(first + 11, v.ENTRY_s.empty()) {
        S(first + 12, v.ENTRY_s = field.value());
        S(first + 13, v.SKIPIT = 1);
    }
    IF(first + 14, v.ENTRY_s.size() < 10) {
        S(first + 15, rt.beep());
        S(first + 16, v.CKIT = v.LRED + 16);
        goto prompt;
    }
    S(first + 17, accepted = v.ENTRY_s);
    showChanged(rt, v, d.arrowColumn + 1, accepted, first + 18);
    S(first + 22, rt.locate(d.row, d.entryColumn));
    S(first + 23, rt.print(accepted));
    S(first + 24, rt.locate(d.row, 26));
    S(first + 25, rt.print(std::string(30, ' ')));
    removeArrow(rt, v, d.arrowColumn, first + 26);
    S(first + 29, field.lset(accepted));
}

}  // namespace

void editByNumber(Program& p, EditorVars& v) {
    Runtime& rt = p.rt;
start:
    S(3300, v.MESSAGE_s = "      E D I T O R      ");
    S(3301, rt.color(10, 0));
    LECENTERBAR(p, v.MESSAGE_s);
    S(3302, rt.color(7, 1));
    S(3303, rt.locate(14, 1));
    for (v.SPACEIT = 1; v.SPACEIT <= 12; ++v.SPACEIT) {
        S(3304, rt.print(std::string(80, ' ')));
    }
    S(3305, rt.locate(2, 1));
    S(3306, rt.color(static_cast<int>(v.CYAN), static_cast<int>(v.BLACK)));
    S(3307, rt.print("RECORD # TO EDIT:                                          Enter "));
    S(3308, rt.color(static_cast<int>(v.LBLUE) + 16));
    S(3309, rt.print("0"));
    S(3310, rt.color(static_cast<int>(v.NORMAL)));
    S(3311, rt.print(" to Exit"));
    S(3312, rt.locate(2, 19));
    S(3313, rt.print("? "));
    S(3314, v.RECNUM = rt.inputInt16());
    S(3315, rt.locate(2, 25));
    S(3316, rt.print(std::string(54, ' ')));
    IF(3317, v.RECNUM == 0) {
        S(3318, rt.closeAll());
        return;
    }
    S(3319, v.FF = static_cast<int16_t>(rt.freefile()));
    S(3320, rt.open(dataFilePathFromLine2(v.PAT2_s), OpenMode::Random, v.FF, kRecordLength));
    S(3321, v.L1_i = toInt16(static_cast<float>(rt.lof(v.FF)) / kRecordLength));
    S(3322, v.rec = mapPersonRecord(rt.files(), v.FF));
    IF(3323, v.RECNUM == 1) S(3324, v.RECNUM = 2);
    // A negative number is out of range too: nothing is read or written.
    IF(3325, v.RECNUM >= v.L1_i || v.RECNUM < 0) {
        S(3326, rt.locate(2, 19));
        S(3327, rt.color(15));
        S(3328, rt.printLn("Out of Range.  Press ANY Key to continue.", std::string(15, ' ')));
        WAITFORIT(p);
        S(3329, rt.locate(2, 19));
        S(3330, rt.color(7, 1));
        S(3331, rt.print(std::string(41, ' ')));
        S(3332, rt.close(v.FF));
        goto start;
    }
    S(3333, rt.get(v.FF, v.RECNUM));
    S(3334, rt.color(7, 0));
    IF(3335, isFreeForEditByNumber(v.rec.NAME1.value())) {
        S(3336, rt.locate(2, 19));
        S(3337, rt.color(15, 0); rt.print(" Record"); rt.color(14, 0); rt.print(v.RECNUM); rt.color(15, 0);
          rt.print("does NOT exist.", std::string(34, ' ')));
        WAITFORIT(p);
        S(3338, rt.locate(2, 19));
        S(3339, rt.color(7, 1));
        S(3340, rt.print(std::string(41, ' ')));
        S(3341, rt.close(v.FF));
        goto start;
    }

    // The form.
    S(3350, v.SE_i = v.RECNUM);
    recordDisplay(p, v);
    S(3351, v.MESSAGE_s = "     E D I T O R      ");
    S(3352, rt.color(10, 0));
    LECENTERBAR(p, v.MESSAGE_s);
    S(3353, rt.color(static_cast<int>(v.WHITE), static_cast<int>(v.BLUE)));
    S(3354, rt.locate(14, 1));
    S(3355, rt.printUsing("RECORD ####", {static_cast<double>(v.SE_i)}));

    // Name.
    fieldArrow(rt, v, 9, 3360);
    lineAnswer(rt, v, 15, "NAME:                                      (will be truncated to 30 characters)",
               9, v.rec.NAME1, v.NAMEENTERED_s, 3364);
    capitaliseEntered(v);
    IF(3372, v.SKIPIT == 0) {
        S(3373, rt.color(static_cast<int>(v.LCYAN), static_cast<int>(v.BLUE)));
        S(3374, rt.locate(6, 10));
        S(3375, rt.print(std::string(30, ' ')));
        S(3376, rt.locate(6, 10));
        S(3377, rt.print(v.NAMEENTERED_s));
    }
    S(3378, rt.locate(15, 9));
    S(3379, rt.print(v.NAMEENTERED_s));
    removeArrow(rt, v, 9, 3380);
    S(3383, v.rec.NAME1.lset(v.NAMEENTERED_s));

    // Birthday and date filed.
    S(3390, v.CKIT = v.WHITE);
    dateStep(p, v, {17, "BIRTHDAY:               ", "Using MM-DD-YYYY format", false, 12, 40}, v.rec.DATE1,
             v.BIRTHDAY_s, 3391);
    dateStep(p, v, {19, "DATE FILED:             ", "Using MM-DD-YYYY format;", true, 14, 55}, v.rec.DATE2,
             v.DATEFILED_s, 3430);

    // Gender.
    S(3470, rt.color(7, 0));
    S(3471, rt.locate(6, 69));
    S(3472, rt.print(v.rec.GENDER.value()));
    fieldArrow(rt, v, 68, 3473);
    lineAnswer(rt, v, 21, "GENDER:", 11, v.rec.GENDER, v.NAMEENTERED_s, 3477);
    capitaliseEntered(v);
    S(3485, v.GEN_s = v.NAMEENTERED_s);
    IF(3486, upper(left(v.GEN_s, 1)) == "F") S(3487, v.GEN_s = "Female");
    IF(3488, upper(left(v.GEN_s, 1)) == "M") S(3489, v.GEN_s = "Male  ");
    IF(3490, upper(left(v.GEN_s, 1)) == "O") S(3491, v.GEN_s = "Other");
    IF(3492, v.SKIPIT == 0) {
        S(3493, rt.color(static_cast<int>(v.LCYAN), static_cast<int>(v.BLUE)));
    }
    else {
        S(3494, rt.color(7, 0));
    }
    S(3495, rt.locate(6, 69));
    S(3496, rt.print(v.GEN_s));
    S(3497, rt.color(static_cast<int>(v.LCYAN), static_cast<int>(v.BLUE)));
    S(3498, rt.locate(21, 11));
    S(3499, rt.print(v.GEN_s));
    removeArrow(rt, v, 68, 3500);
    S(3503, v.rec.GENDER.lset(v.GEN_s));

    // Active flag.
    fieldArrow(rt, v, 78, 3510);
    lineAnswer(rt, v, 23, "ACTIVE or INACTIVE:          [A or I] (only means file active or file inactive)",
               23, v.rec.ACTIVE, v.MAKEACTIVE_s, 3514);
    S(3522, v.MAKEACTIVE_s = upper(v.MAKEACTIVE_s));
    showChanged(rt, v, 79, v.MAKEACTIVE_s, 3523);
    S(3527, rt.locate(23, 23));
    S(3528, rt.print(v.MAKEACTIVE_s));
    removeArrow(rt, v, 78, 3529);
    S(3532, v.rec.ACTIVE.lset(v.MAKEACTIVE_s));

    // Save or abort.
    S(3540, v.rec.NIL.lset("###"));
    S(3541, rt.color(10, 1));
    S(3542, rt.locate(25, 2));
    S(3543, rt.print("<S>ave or <A>bort edit "));
poll:
    S(3544, v.YN_s = upper(rt.waitInkey()));
    IF(3545, v.YN_s != "A" && v.YN_s != "S") goto poll;
    // A record that cannot be written is left as it was (the handler has logged the error): no beep,
    // and the form says so until a key is pressed.
    bool saved = true;
    IF(3546, v.YN_s == "S") {
        saved = S(3547, rt.put(v.FF, v.RECNUM));
        if (saved) S(3548, rt.beep());
    }
    S(3549, rt.close(v.FF));
    if (!saved) notDoneLine(p, kRecordNotSavedRow, kRecordNotSavedColumn, kRecordNotSavedText, 3550);
}

}  // namespace lum
