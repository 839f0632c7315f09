// The report folder, the opening of a report file, the line for one that could not be opened,
// and the viewer call for the report just written.
#pragma once

#include "flows/program.hpp"

namespace lum {

// Creates the report folder "graphs" when it does not exist.
void CHECKDIRLP(Program& p);

// Whether a report name names a file in the report folder, holding no folder separator.
bool plainFileName(const std::string& name);

// Opens "graphs\" + name for output as file `number` (an existing file is replaced). A name
// holding a folder separator would name a path outside the report folder: it is refused like a
// name the file system cannot hold (64).
void openReportFile(Runtime& rt, const std::string& name, int number);

// The one screen line that says the report could not be written, `width` columns wide: the file
// name, shortened in its middle when it does not fit, and blanks to the end.
std::string reportNotWrittenText(const std::string& name, size_t width);

// Shows that line at `row`, `col` (at most `width` columns) when the report file named by
// FILENAME$ could not be opened or written, and empties FILENAME$: no viewer is called for it.
void reportNotWritten(Program& p, int row, int col, int width);

// A report stops at the first statement writing to it that does not run to its end: such a
// statement's result goes through stopUnless, which throws ReportCut for the report to catch.
struct ReportCut {};
inline void stopUnless(bool ran) {
    if (!ran) throw ReportCut{};
}

// Closes report file `number` and removes the report named by FILENAME$, which a failed write
// left cut short.
void discardReport(Program& p, int number);

// After a cut report has been discarded: blanks the screen rows `row` up to the one before the
// cursor's (the lines that told where the report went), then shows the not-written line at `row`.
void reportCutShown(Program& p, int row, int col, int width);

// Opens the report just written ("graphs\" + FILENAME$) in the viewer and waits until it is
// closed. PFSLP (single chart) and PFCLP (compatibility) behave alike.
void PFSLP(Program& p);
inline void PFCLP(Program& p) {
    PFSLP(p);
}

}  // namespace lum
