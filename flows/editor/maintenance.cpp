#include "flows/editor/maintenance.hpp"

#include <algorithm>

#include "flows/editor/screen_routines.hpp"
#include "model/datafile.hpp"
#include "platform/commands.hpp"

namespace lum {

namespace {

constexpr int kListingFile = 7;
constexpr int kNotDoneRow = 22;  // below the menu's items, under the pass's title bar
constexpr int kNotDoneColumn = 10;
constexpr std::string_view kListNotMadeText = "SORRY, the list of records could not be made!  Press ANY Key.";
constexpr std::string_view kRemovalNotDoneText =
    "SORRY, the inactive records could not all be removed!  Press ANY Key.";
constexpr std::string_view kRepairNotDoneText =
    "SORRY, the dates could not all be made consistent!  Press ANY Key.";

// Lays `text` into `line` from column `column` (MID$ assignment: never past the line's end).
void layInto(std::string& line, int column, std::string_view text) {
    const size_t at = static_cast<size_t>(column - 1);
    if (at >= line.size()) return;
    line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
}

// The pass tune: 1175, 1318 and 1175 Hz, one clock tick each.
void passTones(Runtime& rt, int first) {
    S(first, rt.sound(1175, 1));
    S(first + 1, rt.sound(1318, 1));
    S(first + 2, rt.sound(1175, 1));
}

// Opens the data file under the lowest free number, takes its record count (not rounded) and maps
// the record.
void openDataFile(Runtime& rt, const std::string& PAT2_s, int16_t& F_i, float& L1, PersonFields& f,
                  int first) {
    S(first, F_i = static_cast<int16_t>(rt.freefile()));
    S(first + 1, rt.open(dataFilePathFromLine2(PAT2_s), OpenMode::Random, F_i, kRecordLength));
    S(first + 2, L1 = static_cast<float>(rt.lof(F_i)) / kRecordLength);
    S(first + 3, f = mapPersonRecord(rt.files(), F_i));
}

// When the record list could not be made: the list, cut short when it was `made`, is removed, no
// viewer is called, and row 22 says so until a key is pressed; the menu restart follows.
void recordListNotMade(Program& p, bool made);

// When a pass meets a record write that fails (its one error line written by the handler): the
// records before it stay done, none after it is visited, no tones are played; the data file is
// closed and row 22 says the pass could not be finished until a key is pressed (statements
// first .. first + 3); the menu restart follows.
void passNotFinished(Program& p, int16_t F_i, std::string_view text, int first) {
    Runtime& rt = p.rt;
    S(first, rt.close(F_i));
    notDoneLine(p, kNotDoneRow, kNotDoneColumn, text, first + 1);
}

}  // namespace

void makeFreeRecord(Runtime& rt, PersonFields& f, int first) {
    const RecordTexts free = freeRecordFields();
    S(first, f.NAME1.lset(free.NAME1));
    S(first + 1, f.DATE1.lset(free.DATE1));
    S(first + 2, f.DATE2.lset(free.DATE2));
    S(first + 3, f.GENDER.lset(free.GENDER));
    S(first + 4, f.ACTIVE.lset(free.ACTIVE));
    S(first + 5, f.NIL.lset(free.NIL));
}

std::string recordListingLine(long record, std::string_view name, std::string_view date1,
                              std::string_view date2, std::string_view gender, std::string_view active) {
    std::string POLINE_s = "######" + std::string(73, ' ');
    layInto(POLINE_s, 10, name);
    layInto(POLINE_s, 32, date1);
    layInto(POLINE_s, 43, date2);
    layInto(POLINE_s, 56, gender);
    layInto(POLINE_s, 68, active);
    layInto(POLINE_s, 1, formatUsing("######", {static_cast<double>(record)}));
    return POLINE_s;
}

void LEINACTIVE(Program& p, const std::string& PAT2_s) {
    Runtime& rt = p.rt;
    std::string MESSAGE_s;
    int16_t F_i = 0;
    float L1 = 0, XYXY = 0;
    PersonFields f;
    S(21100, MESSAGE_s = "REMOVING INACTIVE DATA");
    LECENTERBAR(p, MESSAGE_s);
    S(21101, rt.open(kRecordListingFile, OpenMode::Output, kListingFile));
    openDataFile(rt, PAT2_s, F_i, L1, f, 21102);
    S(21106, XYXY = 2);
    WHILE(21107, XYXY <= L1) {
        S(21108, rt.get(F_i, static_cast<long>(XYXY)));
        IF(21109, f.ACTIVE.value() == "I") {
            makeFreeRecord(rt, f, 21110);
            if (!S(21116, rt.put(F_i, static_cast<long>(XYXY)))) {
                passNotFinished(p, F_i, kRemovalNotDoneText, 21125);
                return;
            }
        }
        S(21117, XYXY = XYXY + 1);
    }
    passTones(rt, 21118);
    S(21121, rt.close(F_i));
    passTones(rt, 21122);
}

void LEPRINTTOFILE(Program& p, const std::string& PAT2_s) {
    Runtime& rt = p.rt;
    int16_t F_i = 0;
    float L1 = 0, XYXY = 0;
    std::string POLINE_s, PATH_s;
    PersonFields f;
    // A list that cannot be made whole (its file cannot be made, or a line of it or its closing
    // fails: a full disk) stops at that failure, whose one error line the handler has written.
    if (!S(21200, rt.open(kRecordListingFile, OpenMode::Output, kListingFile))) {
        recordListNotMade(p, false);
        return;
    }
    openDataFile(rt, PAT2_s, F_i, L1, f, 21201);
    S(21205, XYXY = 2);
    WHILE(21206, XYXY <= L1) {
        S(21207, rt.get(F_i, static_cast<long>(XYXY)));
        IF(21208, !isFreeForListing(f.NAME1.value())) {
            S(21209, POLINE_s = recordListingLine(static_cast<long>(XYXY), f.NAME1.value(), f.DATE1.value(),
                                                  f.DATE2.value(), f.GENDER.value(), f.ACTIVE.value()));
            if (!S(21210, rt.printFileLn(kListingFile, POLINE_s))) {
                recordListNotMade(p, true);
                return;
            }
        }
        S(21211, XYXY = XYXY + 1);
    }
    passTones(rt, 21212);
    if (!S(21215, rt.close(kListingFile))) {
        recordListNotMade(p, true);
        return;
    }
    S(21216, rt.close(F_i));
    S(21217, PATH_s = notepadCommand("filelist.dat"));
    S(21218, rt.shell(PATH_s));
}

namespace {

void recordListNotMade(Program& p, bool made) {
    Runtime& rt = p.rt;
    if (made) {
        S(21220, rt.close(kListingFile));
        S(21221, rt.kill(kRecordListingFile));
    }
    notDoneLine(p, kNotDoneRow, kNotDoneColumn, kListNotMadeText, 21222);
}

}  // namespace

void LEDATEFIXER(Program& p, const std::string& PAT2_s) {
    Runtime& rt = p.rt;
    std::string MESSAGE_s, TEMPDATE1_s, TEMPDATE2_s;
    int16_t F_i = 0, ONE_i = 0, THREE_i = 0, SIX_i = 0;
    float L1 = 0, XYXY = 0;
    PersonFields f;
    S(21300, MESSAGE_s = "MAKING THE DATES CONSISTENT");
    LECENTERBAR(p, MESSAGE_s);
    openDataFile(rt, PAT2_s, F_i, L1, f, 21301);
    S(21305, XYXY = 2);
    WHILE(21306, XYXY <= L1) {
        S(21307, rt.get(F_i, static_cast<long>(XYXY)));
        S(21308, ONE_i = 1; THREE_i = 3; SIX_i = 6);
        IF(21309, !isFreeForDateRepair(f.DATE1.value())) {
            S(21310, TEMPDATE1_s = f.DATE1.value());
            S(21311, TEMPDATE2_s = f.DATE2.value());
            S(21312, layInto(TEMPDATE1_s, THREE_i, std::string(ONE_i, '-')));
            S(21313, layInto(TEMPDATE1_s, SIX_i, std::string(ONE_i, '-')));
            S(21314, layInto(TEMPDATE2_s, THREE_i, std::string(ONE_i, '-')));
            S(21315, layInto(TEMPDATE2_s, SIX_i, std::string(ONE_i, '-')));
            S(21316, f.DATE1.lset(TEMPDATE1_s));
            S(21317, f.DATE2.lset(TEMPDATE2_s));
            if (!S(21318, rt.put(F_i, static_cast<long>(XYXY)))) {
                passNotFinished(p, F_i, kRepairNotDoneText, 21327);
                return;
            }
        }
        S(21319, XYXY = XYXY + 1);
    }
    passTones(rt, 21320);
    passTones(rt, 21323);
    S(21326, rt.close(F_i));
}

}  // namespace lum
