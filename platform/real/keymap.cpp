/*
 * Turns freeglut keyboard callbacks into KeyAction values: printable and control characters pass
 * through as presses with key code 0, keys without a character become character 0 plus a key code,
 * and a few combinations become window actions instead of keys. mapCharacterKey handles the
 * character callback and mapSpecialKey the special one. Where several modifiers are held, Alt wins
 * over Ctrl and Ctrl over Shift, and anything that matches no rule yields Kind::None.
 */
#include "platform/real/keymap.hpp"

#include <cctype>

#include "platform/cp437.hpp"

namespace lum {

namespace {

// A key code of 0 means the press carries only its character.
KeyAction press(uint8_t ch, uint8_t scanCode = 0) {
    return KeyAction{KeyAction::Kind::Press, Key{ch, scanCode}};
}
// Character 0 marks a key known only by its code.
KeyAction extended(uint8_t scanCode) {
    return press(0, scanCode);
}

// Scan codes of the letter keys, a to z (Alt+letter gives character 0 and this code).
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// GLUT special key numbers (freeglut.h / freeglut_ext.h).
enum GlutSpecial {
    kF1 = 1,
    kF10 = 10,
    kF11 = 11,
    kF12 = 12,
    kLeft = 100,
    kUp = 101,
    kRight = 102,
    kDown = 103,
    kPageUp = 104,
    kPageDown = 105,
    kHome = 106,
    kEnd = 107,
    kInsert = 108,
    kNumLock = 0x6D,
    kBegin = 0x6E,
    kDelete = 0x6F,
    kShiftL = 0x70,
    kShiftR = 0x71,
    kCtrlL = 0x72,
    kCtrlR = 0x73,
    kAltL = 0x74,
    kAltR = 0x75,
    kSuperL = 0x76,
    kSuperR = 0x77,
};

// A GLUT cursor key and the code it sends alone, with Ctrl and with Alt; Shift has no code of its
// own.
struct CursorKey {
    int glut;
    uint8_t plain, ctrl, alt;
};
constexpr CursorKey kCursorKeys[] = {
    {kHome, 71, 119, 151},   {kUp, 72, 141, 152},     {kPageUp, 73, 132, 153}, {kLeft, 75, 115, 155},
    {kRight, 77, 116, 157},  {kEnd, 79, 117, 159},    {kDown, 80, 145, 160},   {kPageDown, 81, 118, 161},
    {kInsert, 82, 146, 162}, {kDelete, 83, 147, 163},
};

}  // namespace

// Alt with Ctrl is not treated as Alt: it falls through to the plain handling below.
KeyAction mapCharacterKey(unsigned char ch, int modifiers) {
    bool alt = (modifiers & kModAlt) != 0, ctrl = (modifiers & kModCtrl) != 0;
    if (alt && !ctrl) {
        if (ch == '\r' || ch == '\n') return KeyAction{KeyAction::Kind::ToggleFullScreen, {}};
        // The letter indexes the table case-insensitively, so Alt+a and Alt+A both give the first
        // entry.
        if (std::isalpha(ch)) return extended(kLetterScan[std::tolower(ch) - 'a']);
        // Digits map to consecutive codes: Alt+3 gives 120 + 2 = 122. Any other character under
        // Alt is dropped.
        if (ch >= '1' && ch <= '9') return extended(static_cast<uint8_t>(120 + (ch - '1')));
        if (ch == '0') return extended(129);
        if (ch == '-') return extended(130);
        if (ch == '=') return extended(131);
        return {};
    }
    if (ch == 0) return {};
    if (ch == 127) return extended(scan::Del);  // the Delete key
    // Shift+Tab gets a code of its own; plain Tab falls to the next line.
    if (ch == '\t' && (modifiers & kModShift)) return extended(15);
    if (ch < 128) return press(ch);
    // Characters that have no code page 437 form, or that land below 128, are dropped.
    std::optional<uint8_t> code = unicodeToCp437(ch);  // Latin-1 is the first 256 of Unicode
    if (!code || *code < 128) return {};
    return press(*code);
}

KeyAction mapSpecialKey(int glutKey, int modifiers) {
    bool shift = (modifiers & kModShift) != 0, ctrl = (modifiers & kModCtrl) != 0;
    bool alt = (modifiers & kModAlt) != 0;
    // F1 to F10 become n = 0..9, and each modifier adds a different base: Alt+F2 gives 104 + 1 =
    // 105.
    if (glutKey >= kF1 && glutKey <= kF10) {
        int n = glutKey - kF1;
        // Alt+F4 is checked before the general Alt case, so it never reaches the program as a key.
        if (alt && n == 3) return KeyAction{KeyAction::Kind::CloseRequest, {}};
        if (alt) return extended(static_cast<uint8_t>(104 + n));
        if (ctrl) return extended(static_cast<uint8_t>(94 + n));
        if (shift) return extended(static_cast<uint8_t>(84 + n));
        return extended(static_cast<uint8_t>(scan::F1 + n));
    }
    if (glutKey == kF11 || glutKey == kF12) {
        int n = glutKey - kF11;
        if (alt) return extended(static_cast<uint8_t>(139 + n));
        if (ctrl) return extended(static_cast<uint8_t>(137 + n));
        if (shift) return extended(static_cast<uint8_t>(135 + n));
        return extended(static_cast<uint8_t>(scan::F11 + n));
    }
    // A linear search over ten entries; a key not in the table continues to the switch.
    for (const CursorKey& k : kCursorKeys) {
        if (k.glut != glutKey) continue;
        if (alt) return extended(k.alt);
        if (ctrl) return extended(k.ctrl);
        return extended(k.plain);
    }
    switch (glutKey) {
    // Only Shift alone is reported; other modifiers and the listed freeglut keys give nothing.
    case kShiftL:
    case kShiftR: return KeyAction{KeyAction::Kind::ShiftAlone, {}};
    case kCtrlL:
    case kCtrlR:
    case kAltL:
    case kAltR:
    case kSuperL:
    case kSuperR:
    case kNumLock:
    case kBegin:
    default: return {};
    }
}

}  // namespace lum
