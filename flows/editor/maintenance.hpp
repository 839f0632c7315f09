// The data editor's maintenance passes over the whole data file: removal of inactive records,
// the record listing file and the date repair. Each opens, walks and closes the data file
// `PAT2_s` + "LUM.DAT" itself, visiting records 2 to the last whole record.
#pragma once

#include <string>
#include <string_view>

#include "flows/program.hpp"
#include "model/datafile.hpp"

namespace lum {

// Turns every record whose active flag is exactly "I" into a free record (60 "%"), and empties
// the record listing file. A record write that fails ends the pass there: the records after it
// are left as they are, no tones are played, and row 22 says so until a key is pressed.
void LEINACTIVE(Program& p, const std::string& PAT2_s);
// Writes one listing line per record whose name is not all "%" into FileList.Dat and shows it.
void LEPRINTTOFILE(Program& p, const std::string& PAT2_s);
// Puts "-" at characters 3 and 6 of both dates of every record whose birth date does not begin
// with "%". A record write that fails ends the pass there, as in LEINACTIVE.
void LEDATEFIXER(Program& p, const std::string& PAT2_s);

// Fills the six fields with "%", making the record a free record (statements first .. first + 5).
void makeFreeRecord(Runtime& rt, PersonFields& f, int first);

// One line of the record listing file (79 characters, without its line end): the record number
// right-aligned in columns 1-6, the name from column 10 (cut at 22 by the birth date in 32-41),
// the date filed in 43-52, the gender in 56-61 and the active flag in column 68.
std::string recordListingLine(long record, std::string_view name, std::string_view date1,
                              std::string_view date2, std::string_view gender, std::string_view active);

// The record listing file in the working folder.
inline constexpr std::string_view kRecordListingFile = "FileList.Dat";

}  // namespace lum
