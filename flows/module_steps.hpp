// Steps that several module flows take alike: the window's icon and title at an entry, the F1
// key's binding, and the reading of the path file.
#pragma once

#include <string>

#include "flows/program.hpp"

namespace lum {

// The window icon of every module but the launcher.
inline constexpr const char* kModuleIcon = "icons\\lumivar.bmp";

// The window's icon (an image file) and title at a module's entry (statements first .. first + 2).
void windowIconAndTitle(Program& p, const std::string& iconPath, const std::string& title, int first);

// "F1 bound": enables the F1 trap, sets HM, binds F1 to the help handler (statements first ..
// first + 2).
void bindHelpKey(Program& p, int16_t hm, int first);

// Reads the path file's two lines into PAT2$ (line 2 stays) on the lowest free file number
// (statements first .. first + 4).
void readPathFile(Program& p, std::string& PAT2_s, int first);

}  // namespace lum
