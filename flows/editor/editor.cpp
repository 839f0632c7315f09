// The data editor module: entry, menu restart, menu keys, name search and record display.
#include <cstdint>

#include "flows/editor/editor_vars.hpp"
#include "flows/editor/maintenance.hpp"
#include "flows/editor/screen_routines.hpp"
#include "flows/errors/report_handler.hpp"
#include "flows/module_steps.hpp"
#include "flows/modules.hpp"
#include "model/names.hpp"

namespace lum {

namespace {

// Every open of the searched data file uses this number, and searchScan closes it before opening,
// so a file still open under number 1 is dropped first.
constexpr int kDataFile = 1;  // the name search's file number
// Handed to armReportHandler on every menu restart along with the editor's error file.
constexpr int kHandlerFirst = 4990;

// Rows 14-25 blanked with twelve runs of 80 blanks in the current colours.
void blankLowerRows(Runtime& rt, EditorVars& v, int first) {
    S(first, rt.locate(14, 1));
    // The counter is the shared SPACEIT field, so it ends at 13; each run of 80 blanks wraps to
    // the next row, which is how twelve prints cover rows 14 to 25.
    for (v.SPACEIT = 1; v.SPACEIT <= 12; ++v.SPACEIT) {
        S(first + 1, rt.print(std::string(80, ' ')));
    }
}

// Declared ahead because dataEditor and nameSearch call these before their definitions.
FoundRecordEnd searchScan(Program& p, EditorVars& v);
void menu(Program& p, EditorVars& v);
void nameSearch(Program& p, EditorVars& v);

}  // namespace

void dataEditor(Program& p) {
    Runtime& rt = p.rt;
    EditorVars v;
    S(3001, p.reset(); v = {});
    bindHelpKey(p, 2, 3002);
    windowIconAndTitle(p, kModuleIcon, "Lumivar Data Editor", 3005);
    // menu returns after each operation, so every operation ends with a full restart: files
    // closed, the path file reread, the handler rearmed and the screen redrawn; only Escape leaves
    // through the launcher.
    for (;;) menu(p, v);
}

namespace {

// The menu restart and the menu key loop; returns when the chosen operation is over.
void menu(Program& p, EditorVars& v) {
    Runtime& rt = p.rt;
    // Closes whatever the previous operation left open before the path file is read.
    S(3010, rt.closeAll());
    readPathFile(p, v.PAT2_s, 3011);
    S(3016, armReportHandler(p, "error_reports\\LumEdit.err", kHandlerFirst));
    S(3017, v.PNT_s = std::string(1, static_cast<char>(26)));
    // The colour numbers live in the shared struct and are set again on every restart; the search
    // and both forms read them as floats.
    S(3018, v.BLACK = 0; v.BLUE = 1; v.GREEN = 2; v.CYAN = 3; v.RED = 4; v.MAGENTA = 5; v.BROWN = 6;
      v.NORMAL = 7; v.GRAY = 8; v.LBLUE = 9; v.LGREEN = 10; v.LCYAN = 11; v.LRED = 12; v.LMAGENTA = 13;
      v.YELLOW = 14; v.WHITE = 15);
    S(3019, rt.color(7, 0));
    S(3020, rt.cls());
    S(3021, rt.color(14, 0));
    S(3022, v.MESSAGE_s = "     *** M E N U ***     ");
    LECENTERBAR(p, v.MESSAGE_s);
    LEMENU(p);
    S(3030, v.IN_s = "");
key:
    // Upper-casing lets lower-case keys pick the same item; any key not listed falls to the goto
    // and is waited for again.
    S(3031, v.IN_s = upper(rt.waitInkey()));
    IF(3032, v.IN_s == "S") {
        nameSearch(p, v);
        return;
    }
    IF(3033, v.IN_s == "P") {
        LEPRINTTOFILE(p, v.PAT2_s);
        return;
    }
    IF(3034, v.IN_s == "I") {
        LEINACTIVE(p, v.PAT2_s);
        return;
    }
    IF(3035, v.IN_s == "E") {
        editByNumber(p, v);
        return;
    }
    IF(3036, v.IN_s == "R") {
        LEDATEFIXER(p, v.PAT2_s);
        return;
    }
    IF(3037, v.IN_s == "\x1b") {
        S(3038, rt.closeAll());
        S(3039, rt.gotoModule(Module::Launcher));
    }
    goto key;
}

void nameSearch(Program& p, EditorVars& v) {
    Runtime& rt = p.rt;
    S(3070, v.MESSAGE_s = "      S E A R C H     ");
    LECENTERBAR(p, v.MESSAGE_s);
    S(3071, rt.color(7, 1));
    blankLowerRows(rt, v, 3072);
    S(3074, rt.locate(2, 1));
    S(3075, rt.color(static_cast<int>(v.CYAN), static_cast<int>(v.BLACK)));
    S(3076, rt.print("NAME TO SEARCH:                                                QUIT"));
    S(3077, rt.color(static_cast<int>(v.NORMAL)));
    S(3078, rt.print(" to End"));
    S(3079, rt.locate(2, 17));
    S(3080, v.NAMEENTERED_s = rt.lineInput());
    // QUIT in any case ends the search without scanning.
    IF(3081, upper(v.NAMEENTERED_s) == "QUIT") {
        S(3082, rt.closeAll());
        return;
    }
    // Only the echo uses the capitalised pattern's case; the scan upper-cases both sides.
    capitaliseEntered(v);
    S(3084, rt.locate(2, 17));
    S(3085, rt.printLn(v.NAMEENTERED_s));
    // A confirmed match has already run its editing and skips the key wait; a miss, or a key other
    // than Y or N at the confirmation, waits for a key and then closes every file.
    if (searchScan(p, v) == FoundRecordEnd::MenuRestart) return;
    WAITFORIT(p);
    S(3090, rt.closeAll());
}

// Search scan; a match that the user confirms hands over to the found-record editing.
FoundRecordEnd searchScan(Program& p, EditorVars& v) {
    Runtime& rt = p.rt;
    S(3100, rt.close(kDataFile));
    S(3101, rt.open(dataFilePathFromLine2(v.PAT2_s), OpenMode::Random, kDataFile, kRecordLength));
    // The count of whole records less one, e.g. a file holding 5 records gives 4, so the scan
    // covers records 2 to 4.
    S(3102, v.L1_i = toInt16(static_cast<float>(rt.lof(kDataFile)) / kRecordLength - 1.0f));
    S(3103, v.rec = mapPersonRecord(rt.files(), kDataFile));
    // Record 1 is never examined.
    S(3104, v.SE_i = 2);
scan:
    IF(3105, v.SE_i > v.L1_i) goto noMatch;
    // The get fills the buffer that v.rec is mapped on, so NAME1 below reads this record.
    S(3106, rt.get(kDataFile, v.SE_i));
    IF(3107, isFreeForNameSearch(v.rec.NAME1.value())) goto next;
    // A case-blind substring match; an empty pattern matches the first record that is not free,
    // because find of an empty string returns 0.
    IF(3108, upper(v.rec.NAME1.value()).find(upper(v.NAMEENTERED_s)) != std::string::npos) goto match;
next:
    // The largest record number a 16-bit count reaches ends the scan (its successor would wrap).
    IF(3109, v.SE_i == INT16_MAX) goto noMatch;
    S(3110, v.SE_i = static_cast<int16_t>(v.SE_i + 1));
    goto scan;
noMatch:
    // The record buffer's stale fields are not shown: rows 4-6 are blanked.
    S(3111, rt.color(7, 0));
    for (int row = 4; row <= 6; ++row) {
        S(3112, rt.locate(row, 1));
        S(3113, rt.print(std::string(80, ' ')));
    }
    S(3114, rt.locate(6, 1));
    S(3115, rt.color(28));
    S(3116, rt.printLn("NOT IN FILE, TRY AGAIN!"));
    S(3117, rt.locate(8, 1));
    S(3118, rt.print(std::string(40, ' ')));
    S(3119, rt.color(31));
    S(3120, rt.locate(19, 30));
    S(3121, rt.print("Any Key to Continue"));
    S(3122, rt.color(7));
    S(3123, rt.close(kDataFile));
    return FoundRecordEnd::BackToSearch;
match:
    recordDisplay(p, v);
    S(3131, rt.locate(8, 1));
    S(3132, rt.print("Is this the selection? "));
    // N resumes the scan at the next record with the file still open; any key other than Y or N
    // ends the search.
    S(3133, v.YN_s = upper(rt.waitKey()));
    IF(3134, v.YN_s == "Y") {
        S(3135, v.DELREC = v.SE_i);
        // The file stays open here; editChoice's verdict passes straight back to nameSearch.
        return editChoice(p, v);
    }
    IF(3136, v.YN_s == "N") goto next;
    S(3137, rt.close(kDataFile));
    return FoundRecordEnd::BackToSearch;
}

}  // namespace

void capitaliseEntered(EditorVars& v) {
    v.NAMEENTERED_s = capitaliseName(v.NAMEENTERED_s);
}

void recordDisplay(Program& p, EditorVars& v) {
    Runtime& rt = p.rt;
    S(3200, rt.color(7, 0));
    S(3201, rt.locate(4, 1); rt.print("RECORD"); rt.locate(4, 10); rt.print("NAME"); rt.locate(4, 41);
      rt.print("BIRTHDATE"); rt.locate(4, 56); rt.print("DATE FILED"); rt.locate(4, 69);
      rt.print("GENDER  ACTV"));
    S(3202, rt.locate(5, 1); rt.print(std::string(6, '-')); rt.locate(5, 10); rt.print(std::string(9, '-'));
      rt.locate(5, 41); rt.print(std::string(9, '-')); rt.locate(5, 56); rt.print(std::string(10, '-'));
      rt.locate(5, 69); rt.print("------  ----"));
    S(3203, rt.locate(6, 1));
    // The number goes into the #### field and the name is cut to the width of the backslash field.
    S(3204, rt.printUsing(" ####    \\                             \\",
                          {static_cast<double>(v.SE_i), v.rec.NAME1.value()}));
    S(3205, rt.locate(6, 41));
    S(3206, rt.print(v.rec.DATE1.value()));
    S(3207, rt.locate(6, 56));
    S(3208, rt.print(v.rec.DATE2.value()));
    S(3209, rt.locate(6, 69));
    S(3210, rt.printLn(v.rec.GENDER.value(), "    ", v.rec.ACTIVE.value()));
}

}  // namespace lum
