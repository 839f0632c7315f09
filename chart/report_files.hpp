// Report-file opening, the report folder and the report-print prompt.
#pragma once

#include "main/program.hpp"

namespace lum {

// Creates the report folder "graphs" when it does not exist.
void CHECKDIRLP(Program& p);

// Opens "graphs\" + name for output as file `number` (an existing file is replaced). A name
// holding a folder separator would name a path outside the report folder: it is refused like a
// name the file system cannot hold (64).
void openReportFile(Runtime& rt, const std::string& name, int number);

// Opens the report just written ("graphs\" + FILENAME$) in the viewer and waits until it is
// closed. PFSLP (single chart) and PFCLP (compatibility) behave alike.
void PFSLP(Program& p);
inline void PFCLP(Program& p) {
    PFSLP(p);
}

// "Another? (Y/N)": returns after "Y"; after "N" (with the report list file present) deletes the
// list file and restarts the program.
void LMANOTHER(Program& p);

}  // namespace lum
