// Hidden commands and the Notepad call, carried out natively: no shell is ever involved.
#pragma once

#include <string>
#include <string_view>

namespace lum {

struct Command {
    enum class Kind {
        DirListing,  // "CMD /C dir PATTERN /B /X > OUT": bare names of matching files into OUT
        HelpPage,    // "CMD /C help_files\PAGE": the page opens in the HTML viewer
        Notepad,     // "%SystemRoot%\system32\notepad.exe FILE": the file opens in the viewer
        Other,       // anything else: nothing happens
    };
    Kind kind = Kind::Other;
    std::string pattern;  // DirListing: the folder and file pattern ("graphs\*.txt")
    std::string target;   // DirListing: the output file; HelpPage: the page; Notepad: the file
};

// The viewer's program as the command lines name it.
inline constexpr std::string_view kNotepadProgram = "%SystemRoot%\\system32\\notepad.exe";
// The command line that opens `file` in the viewer.
std::string notepadCommand(std::string_view file);

// Recognises the command lines the program gives (case-insensitive keywords; for Notepad
// everything after the program name and one blank is one file name, blanks included).
Command parseCommand(const std::string& commandLine);

// Writes the bare names of the files matching `pattern` (a folder and a pattern with "*" and "?",
// matched without regard to letter case) into `output`, one per line with CR LF, sorted without
// regard to case; an empty file when none match. When the folder of `output` does not exist, or
// the pattern's folder is missing, nothing is written (the command fails by itself). A list file
// that cannot be made raises fileErrorFor's error, one that cannot be written whole is removed and
// raises 61 (disk full) or 75.
void writeDirListing(const std::string& pattern, const std::string& output);

}  // namespace lum
