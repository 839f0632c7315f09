/*
 * Draws the data editor's fixed screen parts and reads its keys: LEMENU paints the menu area and
 * LECENTERBAR the title bar above it, while notDoneLine writes a failure message into the menu
 * area and then waits through WAITFORIT. LEKEYBOARDENTRIES echoes a date entry in place, redrawing
 * the whole entry from its start column after each key so that the character a Backspace removes
 * is blanked.
 */
#include "flows/editor/screen_routines.hpp"

namespace lum {

namespace {
constexpr int kLGREEN = 10;
constexpr int kLRED = 12;
constexpr int kWHITE = 15;
constexpr int kMenuBackground = 1;
constexpr char kBackspace = 8;
constexpr char kEnter = 13;
}  // namespace

void LEMENU(Program& p) {
    Runtime& rt = p.rt;
    float LGREEN = 0, LRED = 0, WHITE = 0, MS = 0, SPACEIT = 0;
    S(21001, LGREEN = kLGREEN; LRED = kLRED; WHITE = kWHITE);
    S(21002, MS = WHITE);
    S(21003, rt.color(static_cast<int>(LGREEN), 1));
    S(21004, rt.locate(14, 1));
    // Twelve rows of 80 blanks, starting at row 14, lay the blue background over rows 14 to 25
    // before the items are written.
    for (SPACEIT = 1; SPACEIT <= 12; ++SPACEIT) {
        S(21005, rt.print(std::string(80, ' ')));
    }
    const int fg = static_cast<int>(LGREEN), key = static_cast<int>(MS);
    S(21006, rt.locate(18, 10));
    S(21007, rt.color(fg); rt.print("<"); rt.color(key); rt.print("S"); rt.color(fg);
      rt.print(">earch                          * <"); rt.color(key); rt.print("E"); rt.color(fg);
      rt.printLn(">dit"));
    S(21008, rt.locate(19, 10));
    // The R key letter is drawn in light red instead of the white used for every other key letter.
    S(21009, rt.color(fg); rt.print("<"); rt.color(key); rt.print("P"); rt.color(fg);
      rt.print(">rint a file list                 <"); rt.color(static_cast<int>(LRED)); rt.print("R");
      rt.color(fg); rt.print(">epair DATE format "));
    S(21010, rt.locate(20, 10));
    S(21011, rt.color(fg); rt.print("<"); rt.color(key); rt.print("I"); rt.color(fg);
      rt.print("> Remove all "); rt.color(key); rt.print("I"); rt.color(fg);
      rt.print("nactive records     <"); rt.color(key); rt.print("ESC"); rt.color(fg);
      rt.printLn("> to Exit"));
    S(21012, rt.locate(24, 24));
    S(21013, rt.color(fg); rt.print("* (you must know the record Number)"));
}

void LECENTERBAR(Program& p, const std::string& MESSAGE_s) {
    Runtime& rt = p.rt;
    float POSITION = 0;
    std::string DOUBLELINE_s;
    S(21020, rt.background(0));
    // Half the message length is taken from column 40, so the 22-character "REMOVING INACTIVE
    // DATA" starts at column 29.
    S(21021, POSITION = 40.0f - static_cast<float>(MESSAGE_s.size()) / 2.0f);
    S(21022, DOUBLELINE_s = std::string(80, static_cast<char>(205)));
    S(21023, rt.locate(11, 1));
    S(21024, rt.print(DOUBLELINE_s));
    S(21025, rt.locate(12, 1));
    S(21026, rt.print(std::string(80, ' ')));
    S(21027, rt.locate(12, toInt16(POSITION)));
    S(21028, rt.print(MESSAGE_s));
    S(21029, rt.locate(13, 1));
    S(21030, rt.print(DOUBLELINE_s));
}

void WAITFORIT(Program& p) {
    Runtime& rt = p.rt;
    std::string ANYKEY_s;
    S(21040, ANYKEY_s = rt.waitKey());
    S(21041, ANYKEY_s = "");
}

void notDoneLine(Program& p, int row, int column, std::string_view text, int first) {
    Runtime& rt = p.rt;
    S(first, rt.locate(row, column));
    S(first + 1, rt.color(kLRED, kMenuBackground));
    S(first + 2, rt.print(text));
    WAITFORIT(p);
}

void LEKEYBOARDENTRIES(Program& p, std::string& ENTRY_s, float CURSORLINE, float CURSORPOS) {
    Runtime& rt = p.rt;
    std::string K_s;
    float L = 0;
    // The lower bound is the three-character string "-/0", so a lone "-" sorts below it and is
    // left to the dash test below, while ".", "/" and the digits sort between it and "9".
    const std::string lowest = {'-', '/', '0'};
    S(21050, rt.locate(toInt16(CURSORLINE), toInt16(CURSORPOS)));
    S(21051, rt.print(""));
nextKey:
    S(21052, rt.waitKeyPress());
    S(21053, K_s = rt.inkey());
    IF(21054, K_s >= lowest && K_s <= "9") S(21055, ENTRY_s += K_s);
    // L is measured before a dash is appended, so only a non-dash key that makes the 11th
    // character ends the entry by length.
    S(21056, L = static_cast<float>(ENTRY_s.size()));
    IF(21057, K_s == "-") S(21058, ENTRY_s += "-");
    IF(21059, K_s == std::string(1, kBackspace) && L > 0) {
        S(21060, ENTRY_s.pop_back());
        S(21061, rt.locate(rt.csrlin(), rt.pos() - 1));
        S(21062, rt.print(" "));
    }
    S(21063, rt.locate(toInt16(CURSORLINE), toInt16(CURSORPOS)));
    S(21064, rt.print(ENTRY_s));
    IF(21065, L == 11) goto done;
    IF(21066, K_s == std::string(1, kEnter)) goto done;
    goto nextKey;
done:
    IF(21067, ENTRY_s.size() == 11) S(21068, ENTRY_s = left(ENTRY_s, 10));
}

}  // namespace lum
