// The data editor's editing of a record found by the name search: the edit choice, the deletion
// with its warning box, the search-edit form and the store.
#include "flows/editor/editor_vars.hpp"
#include "flows/editor/maintenance.hpp"
#include "flows/editor/screen_routines.hpp"

namespace lum {

namespace {

// Same file number as the name search, so reopening replaces the handle the search left open.
constexpr int kDataFile = 1;
// The deletion's line goes on the blank 80-column screen, centred on row 12.
constexpr std::string_view kRecordNotDeletedText = "SORRY, the record could not be deleted!  Press ANY Key.";
constexpr int kRecordNotDeletedRow = 12;
constexpr int kRecordNotDeletedColumn = 13;

// Reopens the data file as file 1 and maps the record for the store or the deletion.
void reopenForWrite(Program& p, EditorVars& v, int first) {
    Runtime& rt = p.rt;
    // Closing first frees number 1, and mapping v.store onto the reopened file makes each lset on
    // v.store land in the buffer that put writes.
    S(first, rt.close(kDataFile));
    S(first + 1, rt.open(dataFilePathFromLine2(v.PAT2_s), OpenMode::Random, kDataFile, kRecordLength));
    S(first + 2, v.store = mapPersonRecord(rt.files(), kDataFile));
}

// The field arrow in blinking bright white on the record line.
void arrow(Runtime& rt, EditorVars& v, int column, int first) {
    S(first, rt.color(31));
    S(first + 1, rt.locate(6, column));
    S(first + 2, rt.print(v.PNT_s));
}

// The colour of a shown answer: yellow when typed, grey when the stored value was kept.
void answerColour(Runtime& rt, EditorVars& v, int first) {
    // The caller sets CHANGED from its own empty-or-typed test; resetting it here means every
    // field must set it again before its colour is chosen.
    IF(first, v.CHANGED == 1) {
        S(first + 1, v.CLR = v.YELLOW);
    }
    else {
        S(first + 2, v.CLR = 7);
    }
    S(first + 3, v.CHANGED = 0);
}

// Where a date of the form is asked.
struct FormDate {
    int row;
    const char* label;
    int column;       // of the date entry field
    int arrowColumn;  // on the record line
    bool beepFirst;   // the beep before the format message (else after it)
    bool blankRow18;  // row 18 is blanked at the end
};

// One date of the form: the arrow and the stored date, the date entry field until an answer of at
// least 10 characters (or the stored date) is given, "-" forced at characters 3 and 6, the echoes.
void formDate(Program& p, EditorVars& v, const FormDate& d, const Field& stored, std::string& date,
              int first) {
    Runtime& rt = p.rt;
    arrow(rt, v, d.arrowColumn, first);
    S(first + 3, rt.color(7));
    // The stored date follows the arrow on the record line, so the old value stays visible while
    // the new one is asked.
    S(first + 4, rt.print(stored.value()));
again:
    S(first + 5, v.CURSORLINE = static_cast<float>(d.row); v.CURPOSITION = static_cast<float>(d.column));
    S(first + 6, rt.locate(d.row, 1));
    S(first + 7, rt.print(d.label));
    S(first + 8, v.ENTRY_s = "");
    // The column passed is CURPOSITION, not the CURSORPOSITION field the edit-by-number form uses.
    LEKEYBOARDENTRIES(p, v.ENTRY_s, v.CURSORLINE, v.CURPOSITION);
    S(first + 9, date = v.ENTRY_s);
    IF(first + 10, date.empty()) {
        // The stored date is still checked for length below, so a stored date shorter than 10
        // characters keeps the format message coming until a full date is typed.
        S(first + 11, date = stored.value());
        S(first + 12, v.CHANGED = 0);
    }
    else {
        S(first + 13, v.CHANGED = 1);
    }
    IF(first + 14, date.size() < 10) {
        if (d.beepFirst) S(first + 15, rt.beep());
        S(first + 16, rt.locate(d.row, 40));
        S(first + 17, rt.print("Use this format: (mm-dd-year)"));
        if (!d.beepFirst) S(first + 18, rt.beep());
        goto again;
    }
    // Indexes 2 and 5 exist because the length is at least 10 here; e.g. 01/02/2000 is stored as
    // 01-02-2000.
    S(first + 19, date[2] = '-'; date[5] = '-');
    answerColour(rt, v, first + 20);
    S(first + 24, rt.color(static_cast<int>(v.CLR)));
    S(first + 25, rt.locate(6, d.arrowColumn + 1));
    S(first + 26, rt.print(date));
    S(first + 27, rt.locate(d.row, d.column));
    S(first + 28, rt.print(date));
    // The blank overwrites the arrow once the new date stands beside it.
    S(first + 29, rt.locate(6, d.arrowColumn));
    S(first + 30, rt.print(" "));
    // Only the birth date sets this, clearing row 18 before the date filed is asked there.
    if (d.blankRow18) {
        S(first + 31, rt.locate(18, 1));
        S(first + 32, rt.print(std::string(50, ' ')));
    }
}

void deletion(Program& p, EditorVars& v) {
    Runtime& rt = p.rt;
    // The warning box is drawn on a 40-column screen; both answers restore 80 by 25 and the full
    // view before anything else happens.
    S(3620, rt.screenSize(40, 25));
    S(3621, rt.color(29, 1));
    S(3622, rt.locate(3, 9); rt.printLn(std::string(23, ' ')));
    S(3623, rt.locate(4, 9); rt.printLn("        WARNING        "));
    S(3624, rt.color(12, 1));
    S(3625, rt.locate(5, 9); rt.printLn(std::string(23, ' ')));
    S(3626, rt.locate(6, 9); rt.printLn("  THIS CHOICE CANNOT   "));
    S(3627, rt.locate(7, 9); rt.printLn("  BE UNDONE            "));
    S(3628, rt.locate(8, 9); rt.printLn(std::string(23, ' ')));
    S(3629, rt.color(14, 1));
    S(3630, rt.locate(9, 9); rt.printLn("  ARE YOU SURE (Y/N)?  "));
    S(3631, rt.color(12, 1));
    S(3632, rt.locate(10, 9); rt.printLn(std::string(23, ' ')));
answer:
    // Both cases of Y and N are accepted; every other key is ignored.
    S(3633, v.YN_s = rt.waitKey());
    IF(3634, v.YN_s == "N" || v.YN_s == "n") {
        S(3635, rt.screenSize(80, 25));
        S(3636, rt.viewPrint(1, 25));
        return;
    }
    IF(3637, v.YN_s != "Y" && v.YN_s != "y") goto answer;
    S(3638, rt.screenSize(80, 25));
    S(3639, rt.viewPrint(1, 25));
    reopenForWrite(p, v, 3640);
    // The free-record marks are written into v.store fields, and the put below writes them over
    // record DELREC, the record confirmed in the search.
    makeFreeRecord(rt, v.store, 3643);
    const bool deleted = S(3649, rt.put(kDataFile, v.DELREC));
    // The file is closed whether or not the write succeeded; a failure line then stands on the
    // restored 80-column screen.
    S(3650, rt.close(kDataFile));
    if (!deleted) notDoneLine(p, kRecordNotDeletedRow, kRecordNotDeletedColumn, kRecordNotDeletedText, 3651);
}

// The search-edit form; ends at the menu restart after "A" or the store.
void searchEditForm(Program& p, EditorVars& v) {
    Runtime& rt = p.rt;
    S(3700, v.MESSAGE_s = "E D I T O R");
    LECENTERBAR(p, v.MESSAGE_s);
    S(3701, rt.locate(14, 1));
    for (v.SPACEIT = 1; v.SPACEIT <= 12; ++v.SPACEIT) {
        S(3702, rt.print(std::string(80, ' ')));
    }

    // Name.
    arrow(rt, v, 9, 3710);
    S(3713, rt.color(14));
    S(3714, rt.print(v.rec.NAME1.value()));
    S(3715, rt.color(7, 0));
    S(3716, rt.locate(14, 40));
    S(3717, rt.print("(case NOT important - will be converted)"));
    S(3718, rt.locate(14, 1));
    S(3719, rt.print("NAME:  "));
    S(3720, v.NE_s = rt.lineInput());
    IF(3721, v.NE_s.empty()) {
        S(3722, v.NE_s = v.rec.NAME1.value());
        S(3723, v.CHANGED = 0);
    }
    else {
        S(3724, v.CHANGED = 1);
    }
    S(3725, rt.locate(14, 40));
    S(3726, rt.print(std::string(40, ' ')));
    S(3727, rt.locate(6, 9));
    S(3728, rt.print(" "));
    // The capitalisation works only on NAMEENTERED_s, so the answer goes through it and the field
    // is emptied again so no search pattern lingers.
    S(3729, v.NAMEENTERED_s = v.NE_s);
    capitaliseEntered(v);
    S(3730, v.RECORDEDNAME_s = v.NAMEENTERED_s);
    S(3731, v.NAMEENTERED_s = "");
    answerColour(rt, v, 3732);
    S(3736, rt.locate(14, 1));
    S(3737, rt.print(std::string(30, ' ')));
    S(3738, rt.locate(14, 1));
    S(3739, rt.print("NAME: "));
    S(3740, rt.color(static_cast<int>(v.CLR), 0));
    S(3741, rt.locate(14, 7));
    // The trailing blanks overwrite any rest of a longer earlier text on row 14.
    S(3742, rt.print(v.RECORDEDNAME_s, std::string(30, ' ')));

    // Birth date and date filed.
    formDate(p, v, {16, "D.O.B. ", 8, 40, false, true}, v.rec.DATE1, v.DA1_s, 3750);
    formDate(p, v, {18, "DATE FILED: ", 13, 55, true, false}, v.rec.DATE2, v.DA2_s, 3790);

    // Gender.
    arrow(rt, v, 68, 3830);
    S(3833, rt.color(14));
    S(3834, rt.print(v.rec.GENDER.value()));
    S(3835, rt.color(7));
    S(3836, rt.locate(20, 1));
    S(3837, rt.print("GENDER: (M/F/O): "));
    // Upper-cased before the test, so m, f and o pick the padded words; any other answer is kept
    // as typed.
    S(3838, v.NE_s = upper(rt.lineInput()));
    IF(3839, v.NE_s.empty()) {
        S(3840, v.NE_s = v.rec.GENDER.value());
        S(3841, v.CHANGED = 0);
    }
    else {
        S(3842, v.CHANGED = 1);
    }
    IF(3843, left(v.NE_s, 1) == "M") {
        S(3844, v.NE_s = "Male  ");
    }
    else {
        IF(3845, left(v.NE_s, 1) == "F") {
            S(3846, v.NE_s = "Female");
        }
        else {
            IF(3847, left(v.NE_s, 1) == "O") S(3848, v.NE_s = "Other ");
        }
    }
    // Cut to six characters, e.g. UNKNOWN becomes UNKNOW before capitalisation.
    S(3849, v.NE_s = left(v.NE_s, 6));
    S(3850, v.NAMEENTERED_s = v.NE_s);
    capitaliseEntered(v);
    S(3851, v.NE_s = v.NAMEENTERED_s);
    S(3852, v.NAMEENTERED_s = "");
    S(3853, v.GENDERTOSTORE_s = v.NE_s);
    S(3854, rt.locate(6, 68));
    S(3855, rt.print(" "));
    answerColour(rt, v, 3856);
    S(3860, rt.color(static_cast<int>(v.CLR)));
    S(3861, rt.locate(6, 69));
    S(3862, rt.print(v.NE_s));
    S(3863, rt.locate(20, 18));
    S(3864, rt.print(v.NE_s));

    // Active flag.
    arrow(rt, v, 76, 3870);
    S(3873, rt.color(14));
    // The stored flag goes to column 79, three columns right of the arrow.
    S(3874, rt.print(Tab{79}, v.rec.ACTIVE.value()));
    S(3875, rt.color(7));
    S(3876, rt.locate(22, 1));
    S(3877, rt.print("ACTIVE/INACTIVE? (A/I) "));
    S(3878, v.ACTIVATE_s = rt.lineInput());
    IF(3879, v.ACTIVATE_s.empty()) {
        S(3880, v.ACTIVATE_s = v.rec.ACTIVE.value());
        S(3881, v.CHANGED = 0);
    }
    else {
        S(3882, v.CHANGED = 1);
    }
    // Upper-cased after the fallback, so a kept stored flag is upper-cased too.
    S(3883, v.ACTIVATE_s = upper(v.ACTIVATE_s));
    S(3884, rt.locate(6, 76));
    S(3885, rt.print(" "));
    answerColour(rt, v, 3886);
    S(3890, rt.color(static_cast<int>(v.CLR)));
    S(3891, rt.locate(22, 24));
    S(3892, rt.print(v.ACTIVATE_s));
    S(3893, rt.locate(6, 79));
    S(3894, rt.print(v.ACTIVATE_s));

    // Save or abort.
    S(3900, rt.color(10, 1));
    S(3901, rt.locate(25, 2));
    S(3902, rt.print("<S>ave or <A>bort edit "));
poll:
    S(3903, v.YN_s = upper(rt.waitInkey()));
    // Abort writes nothing; editChoice still reports a menu restart.
    IF(3904, v.YN_s == "A") {
        S(3905, rt.closeAll());
        return;
    }
    IF(3906, v.YN_s != "S") goto poll;

    // Store.
    S(3910, rt.locate(14, 33));
    S(3911, rt.color(11));
    S(3912, rt.print("U P D A T I N G"));
    S(3913, rt.color(7));
    // The write reopens the file only after every answer is in, so aborting leaves the file
    // untouched.
    reopenForWrite(p, v, 3914);
    S(3917, v.store.NAME1.lset(v.RECORDEDNAME_s));
    S(3918, v.store.DATE1.lset(v.DA1_s));
    S(3919, v.store.DATE2.lset(v.DA2_s));
    S(3920, v.store.GENDER.lset(v.GENDERTOSTORE_s));
    S(3921, v.store.ACTIVE.lset(v.ACTIVATE_s));
    // NIL takes the free record's value, unlike the edit-by-number form, which writes its own
    // marker there.
    S(3922, v.store.NIL.lset(freeRecordFields().NIL));
    // The form writes at SE_i, the record the search found and showed.
    const bool saved = S(3923, rt.put(kDataFile, v.SE_i));
    S(3924, rt.close(kDataFile));
    if (!saved) notDoneLine(p, kRecordNotSavedRow, kRecordNotSavedColumn, kRecordNotSavedText, 3925);
}

}  // namespace

FoundRecordEnd editChoice(Program& p, EditorVars& v) {
    Runtime& rt = p.rt;
    S(3950, rt.locate(15, 26));
    S(3951, rt.color(7, 1));
    S(3952, rt.print("EDIT (<"); rt.color(10); rt.print("Y"); rt.color(7); rt.print(">es/<"); rt.color(10);
      rt.print("N"); rt.color(7); rt.print(">o/<"); rt.color(10); rt.print("D"); rt.color(7);
      rt.print(">elete", ")"));
    S(3953, rt.sound(1568, 1));
    // Upper-cased, so y, n and d choose as their capitals do.
    S(3954, v.YN_s = upper(rt.waitKey()));
    // The key is echoed, then three line breaks move below the prompt.
    S(3955, rt.print(v.YN_s); rt.printLn(); rt.printLn(); rt.printLn());
    IF(3956, v.YN_s == "Y") {
        searchEditForm(p, v);
        return FoundRecordEnd::MenuRestart;
    }
    IF(3957, v.YN_s == "N") {
        S(3958, rt.closeAll());
        return FoundRecordEnd::MenuRestart;
    }
    IF(3959, v.YN_s == "D") {
        deletion(p, v);
        return FoundRecordEnd::MenuRestart;
    }
    // Any other key leaves the file open; nameSearch then waits for a key and closes every file.
    return FoundRecordEnd::BackToSearch;
}

}  // namespace lum
