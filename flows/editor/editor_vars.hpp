// The data editor's variables: one struct, created afresh at the editor's module entry, shared by
// its menu, name search, edit-by-number form and found-record editing.
#pragma once

#include <string>
#include <string_view>

#include "flows/program.hpp"
#include "model/datafile.hpp"

namespace lum {

struct EditorVars {
    // menu restart and menu
    std::string PAT2_s;  // the data folder with its trailing backslash (line 2 of the path file)
    std::string PNT_s;   // the field arrow
    float BLACK = 0, BLUE = 0, GREEN = 0, CYAN = 0, RED = 0, MAGENTA = 0, BROWN = 0, NORMAL = 0;
    float GRAY = 0, LBLUE = 0, LGREEN = 0, LCYAN = 0, LRED = 0, LMAGENTA = 0, YELLOW = 0, WHITE = 0;
    std::string MESSAGE_s;
    float SPACEIT = 0;
    std::string IN_s;  // the menu key, upper-cased

    // name search and record display
    std::string NAMEENTERED_s;  // the pattern; also the text the name capitalisation works on
    int16_t L1_i = 0;           // the last record the search scan examines
    int16_t SE_i = 0;           // the record examined, shown and stored
    std::string YN_s;
    int16_t DELREC = 0;  // the confirmed record
    PersonFields rec;    // NAME1$ .. NIL$ on the open data file's record buffer

    // edit-by-number form
    int16_t RECNUM = 0, FF = 0;
    float SKIPIT = 0, CKIT = 0, CURSORLINE = 0, CURSORPOSITION = 0;
    std::string ENTRY_s, BIRTHDAY_s, DATEFILED_s, GEN_s, MAKEACTIVE_s;

    // edit choice, deletion and search-edit form
    std::string NE_s, RECORDEDNAME_s, DA1_s, DA2_s, ACTIVATE_s;
    std::string GENDERTOSTORE_s;  // the form's gender: the stored one, then the answer
    float CHANGED = 0, CLR = 0, CURPOSITION = 0, MM = 0;
    PersonFields store;  // N1$, DATE1$, DATE2$, GE$, ACTIVE$, NIL$ for the store and the deletion
};

// What both edit forms say when the record's write fails (row 25, over the save-or-abort question).
inline constexpr std::string_view kRecordNotSavedText =
    "SORRY, the record could not be saved!  Press ANY Key.";
inline constexpr int kRecordNotSavedRow = 25;
inline constexpr int kRecordNotSavedColumn = 2;

// Where a step of the found-record editing leaves the name search.
enum class FoundRecordEnd { BackToSearch, MenuRestart };

// The record display: headings on rows 4-5 and record SE_i from the record buffer on row 6.
void recordDisplay(Program& p, EditorVars& v);
// The editor's name capitalisation of NAMEENTERED_s, in place.
void capitaliseEntered(EditorVars& v);

// Key E: the edit-by-number form; returns to the menu restart.
void editByNumber(Program& p, EditorVars& v);
// After "Y" at "Is this the selection? ": the edit choice with the deletion and the search-edit
// form.
FoundRecordEnd editChoice(Program& p, EditorVars& v);

}  // namespace lum
