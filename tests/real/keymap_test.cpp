/*
 * Tests how window-system key input maps to the emulated keyboard's actions. mapCharacterKey takes
 * a typed character and modifier flags, and mapSpecialKey takes a numbered key that has no
 * character. Each returns a Press carrying a character and a scan code, an action of another kind,
 * or an empty action when the input has no mapping.
 */
#include "platform/real/keymap.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

using Kind = KeyAction::Kind;
// Plain characters keep scan code 0, while keys without a character pass 0 as ch and carry only a
// scan code.
KeyAction pressed(uint8_t ch, uint8_t scanCode = 0) {
    return {Kind::Press, Key{ch, scanCode}};
}

// With Alt, letters and digits turn into scan-code-only presses, but Alt+Enter toggles full screen
// instead. Bytes above 127 are translated, and character 0 gives an empty action.
TEST(RealKeymap, CharacterKeys) {
    struct Case {
        unsigned char ch;
        int mods;
        KeyAction want;
    } cases[] = {
        {'a', 0, pressed('a')},
        {'A', kModShift, pressed('A')},
        {'\r', 0, pressed(13)},
        {27, 0, pressed(27)},
        {8, 0, pressed(8)},
        {1, kModCtrl, pressed(1)},                   // Ctrl+A
        {127, 0, pressed(0, 83)},                    // Delete
        {'\t', kModShift, pressed(0, 15)},           // Shift+Tab
        {'x', kModAlt, pressed(0, 45)},              // Alt+X
        {'Q', kModAlt | kModShift, pressed(0, 16)},  // Alt+Shift+Q
        {'1', kModAlt, pressed(0, 120)},
        {'0', kModAlt, pressed(0, 129)},
        {'\r', kModAlt, {Kind::ToggleFullScreen, {}}},
        {0xE9, 0, pressed(0x82)},  // e acute, Latin-1 to code page 437
        {0xC4, 0, pressed(0x8E)},  // A diaeresis
        {0xA0, 0, pressed(0xFF)},  // no-break space
        {0, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapCharacterKey(c.ch, c.mods), c.want) << int(c.ch) << " " << c.mods;
}

// Modifiers move the function keys' scan codes (F1 is 59, Shift+F1 84). Alt+F4 becomes a close
// request, 0x70 and 0x71 report a lone Shift whatever the modifiers, and unmapped codes give an
// empty action.
TEST(RealKeymap, SpecialKeys) {
    struct Case {
        int key;
        int mods;
        KeyAction want;
    } cases[] = {
        {1, 0, pressed(0, 59)},                  // F1
        {10, 0, pressed(0, 68)},                 // F10
        {11, 0, pressed(0, 133)},                // F11
        {12, kModShift, pressed(0, 136)},        // Shift+F12
        {1, kModShift, pressed(0, 84)},          // Shift+F1
        {2, kModCtrl, pressed(0, 95)},           // Ctrl+F2
        {3, kModAlt, pressed(0, 106)},           // Alt+F3
        {4, kModAlt, {Kind::CloseRequest, {}}},  // Alt+F4
        {101, 0, pressed(0, 72)},                // Up
        {103, 0, pressed(0, 80)},                // Down
        {100, kModCtrl, pressed(0, 115)},        // Ctrl+Left
        {104, kModCtrl, pressed(0, 132)},        // Ctrl+PgUp
        {106, 0, pressed(0, 71)},                // Home
        {107, kModAlt, pressed(0, 159)},         // Alt+End
        {108, 0, pressed(0, 82)},                // Insert
        {0x6F, 0, pressed(0, 83)},               // Delete as a special key
        {0x70, 0, {Kind::ShiftAlone, {}}},
        {0x71, kModShift, {Kind::ShiftAlone, {}}},
        {0x72, 0, {}},
        {0x74, 0, {}},
        {0x76, 0, {}},
        {0x6D, 0, {}},
        {0x6E, 0, {}},
        {999, 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(mapSpecialKey(c.key, c.mods), c.want) << c.key << " " << c.mods;
}

}  // namespace
}  // namespace lum
