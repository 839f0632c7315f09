// The chart modules' person routines: they turn a typed name into a person of the data file, and
// file a new one. Both chart modules call the same code; what differs (the NIL field a filing
// writes, the error handler it arms) comes from traitsOf(v.kind). Like the flows that call them
// they work on the module's variables (ChartVars) rather than on parameters.
//
// Order of use for one person:
//   v.NE_s = typed name; capitaliseNameRoutine(p, v); personLookUp(p, v);
//   if (v.DT1 > 0) { found: birth date in DT1, DT2, DT3; stored name in NE_s and N2_s }
//   else { notOnFileQuestion(p, v);                     // WF_s = "Y" or "N"
//          on "Y": read GENDER_s, then normaliseGenderRoutine(p, v);
//          read the birth date; AD1_s = name, AD2_s = "MM-DD-YYYY";
//          on "Y": fileRecord(p, v); }
// No other look-up may run between the look-up of a person and the filing of that person: the
// filing writes into the slot (SE, PIX) that look-up left.
#pragma once

#include <string>
#include <string_view>

#include "flows/charts/chart_vars.hpp"

namespace lum {

// ---------------------------------------------------------------- pure rules

// GENDER$ as the chart modules file it: "" gives "E", a first character "M" gives "Male", "F"
// gives "Female", anything else its first letter raised and the rest lowered (the filing then
// cuts it to the field's six bytes).
std::string normaliseGender(std::string_view gender);
// The stored name of a NAME1 field: its characters before the first two blanks in a row, or the
// whole field when it holds none.
std::string storedName(std::string_view name1);
// The slot a filing may write after the look-up: PIX when the look-up passed an inactive record,
// else SE when it lies inside the letter block of GH; 0 when there is none (the name has no
// letter block, or the look-up ran off the end of a full block).
int filingSlot(float GH, float SE, float PIX, const LetterBlockTable& START, const LetterBlockTable& FINISH);
// A typed month or day (0 to 99) as the two digits of a filed date text: "0" in front below 10.
std::string twoDigits(float n);

// ---------------------------------------------------------------- routines

// NE_s re-cased by the shared name capitalisation (capitaliseName).
void capitaliseNameRoutine(Program& p, ChartVars& v);

// Looks NE_s (capitalised) up in its letter block of LUM.DAT in the data folder named by the path
// file. In: NE_s, START, FINISH. Out: DT1, DT2, DT3 (DT1 > 0: found); when found NE_s = N2_s = the
// stored name; GH; SE (where the scan stopped: the found or free record, the record after the
// first one past the end of the file, or FINISH(GH) + 1); PIX (last inactive record passed, or
// 0); REC holds the last record read. A name without a letter block is not found and reads
// nothing. File 1 is closed afterwards.
void personLookUp(Program& p, ChartVars& v);

// Beeps, writes NE_s + " is not on file.  Do you want to file (Y/N) ?" from row 23, column 1 and
// waits for "Y" or "N" (either case; every other key is ignored) into WF_s; blanks row 23.
void notOnFileQuestion(Program& p, ChartVars& v);

// GENDER_s normalised as normaliseGender says.
void normaliseGenderRoutine(Program& p, ChartVars& v);

// Files the person whose look-up ran last: arms the module's error handler, then writes AD1_s
// (name), AD2_s (birth date), today's date, GENDER_s and "A" as record PIX (when not 0) or SE, and
// sets PIX = 0. When there is no slot (see filingSlot) nothing is written, and when the record
// cannot be written the data file stays as it was; either way row 23 says why (notFiledLine).
void fileRecord(Program& p, ChartVars& v);
// Writes `why` on row 23 (79 columns) and puts the cursor back where it was.
void notFiledLine(Program& p, ChartVars& v, const std::string& why);
// Blanks row 23 when it holds the not-filed line, so that nothing written there next shows any
// of it, and puts the cursor back where it was.
void clearNotFiledLine(Program& p, ChartVars& v);
// When row 23 holds the not-filed line, says on row 24 to press a key and waits for one (F1 and
// F10 are served meanwhile), so that the line is read before the screen is drawn over; else does
// nothing.
void keyAfterNotFiledLine(Program& p, ChartVars& v);

// Reads one date part of U + 1 characters key by key at row UU + 1 from column UUU + 1 into AB_s
// (M_s holds the last key). First blanks as many cells as AB_s holds. Enter ends a month or day
// field early; Backspace starts the field again; keys other than blank, "'", "0"-"9", ":"-"@" and
// letters beep. A two-character field is followed by "-" when full; a four-character field takes
// exactly four characters and ends with a line end.
void fieldEntry(Program& p, ChartVars& v);

}  // namespace lum
