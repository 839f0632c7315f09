// freeglut keyboard events turned into what the program's keyboard gets: a PC key (a character, or
// character 0 and a key code), a press of Shift alone, or one of the window's own keys.
#pragma once

#include "platform/input.hpp"

namespace lum {

// Modifier bits as freeglut's glutGetModifiers() gives them.
inline constexpr int kModShift = 1, kModCtrl = 2, kModAlt = 4;

struct KeyAction {
    enum class Kind {
        None,              // nothing for the program (a modifier alone, an unmapped key)
        Press,             // `key` goes to the keyboard
        ShiftAlone,        // a key press that puts no key into the buffer
        ToggleFullScreen,  // Alt+Enter
        CloseRequest,      // Alt+F4
    };
    Kind kind = Kind::None;
    Key key{};
    bool operator==(const KeyAction&) const = default;
};

// A character from the keyboard callback (freeglut gives control characters for Ctrl+letter and
// Latin-1 for characters above 127, which become their code page 437 codes).
KeyAction mapCharacterKey(unsigned char ch, int modifiers);
// A key from the special callback (GLUT_KEY_* codes, including freeglut's 0x6D-0x77).
KeyAction mapSpecialKey(int glutKey, int modifiers);

}  // namespace lum
