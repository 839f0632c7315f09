// The data file LUM.DAT and the path file lumpath.cfg: record layout, sizes, letter blocks, the
// header record, the version rule, each reader's free-record test and the path file's lines.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.hpp"

namespace lum {

inline constexpr std::string_view kDataFileName = "LUM.DAT";
inline constexpr std::string_view kPathFileName = "lumpath.cfg";

// ---------------------------------------------------------------- records

inline constexpr int kRecordLength = 60;
inline constexpr int kName1Width = 30;  // NAME1, bytes 1-30
inline constexpr int kDate1Width = 10;  // DATE1, bytes 31-40: birth date
inline constexpr int kDate2Width = 10;  // DATE2, bytes 41-50: date filed
inline constexpr int kGenderWidth = 6;  // GENDER, bytes 51-56
inline constexpr int kActiveWidth = 1;  // ACTIVE, byte 57: "A" or "I"
inline constexpr int kNilWidth = 3;     // NIL, bytes 58-60: filler
inline constexpr std::array<int, 6> kRecordFields = {kName1Width,  kDate1Width,  kDate2Width,
                                                     kGenderWidth, kActiveWidth, kNilWidth};
// The field widths in record order, as the record-buffer mapping takes them.
std::vector<int> recordFieldWidths();

// The six fields of a person record mapped on the record buffer of a data file opened for record
// access with record length 60 (reads, writes and zero bytes follow the record-file rules).
struct PersonFields {
    Field NAME1, DATE1, DATE2, GENDER, ACTIVE, NIL;
};
PersonFields mapPersonRecord(FileTable& files, int number);

inline constexpr int kRecordCount = 2620;  // records of a new file
inline constexpr long kFileSize = 157200;  // bytes of a new file
inline constexpr int kBlockLength = 600;   // bytes per creation write
inline constexpr int kRecordsPerBlock = kBlockLength / kRecordLength;
inline constexpr int kBlockCount = 262;  // creation writes
static_assert(static_cast<long>(kRecordCount) * kRecordLength == kFileSize);
static_assert(static_cast<long>(kBlockCount) * kBlockLength == kFileSize);

inline constexpr char kFreeChar = '%';
std::string freeBlock();  // 600 "%"

// The six fields' texts of one record, in record order.
struct RecordTexts {
    std::string NAME1, DATE1, DATE2, GENDER, ACTIVE, NIL;
};
// A record that holds no person: every field all "%". Its NIL, "%%%", is also the filler that the
// data-file update and the data editor's store give a record that does hold a person.
RecordTexts freeRecordFields();

// ---------------------------------------------------------------- letter blocks

inline constexpr int kLetterCount = 26;
// Letter k (A = 1 ... Z = 26) owns records letterBlockStart(k) to letterBlockFinish(k).
constexpr int letterBlockStart(int k) {
    return 10 + 100 * (k - 1);
}
constexpr int letterBlockFinish(int k) {
    return letterBlockStart(k) + 99;
}
// Fills elements 1..26 of START() and FINISH(); element 0 is left as it is.
using LetterBlockTable = std::array<float, kLetterCount + 1>;  // START() or FINISH(), elements 0..26
void fillLetterBlockTable(LetterBlockTable& START, LetterBlockTable& FINISH);
// The letter number of a name (its first character's code - 64) when that is a capital A to Z,
// else 0: the name has no letter block.
int letterBlockOf(std::string_view name);

// ---------------------------------------------------------------- header record and version

// "v." and the version: the first five bytes of every current header ("v.4.3").
std::string versionTag();
// The identification text of the created header: product, copyright years and maker, 36 characters.
inline constexpr int kIdentificationWidth = 36;
std::string identificationText();
// The created header text: the tag, two blanks and the identification text (43 characters).
std::string createdHeaderText();
// The first 600-byte block of a new file: the header text followed by "%" up to byte 600.
std::string createdHeaderBlock();

// Record 1 as the data-file update rewrites it, field by field: NAME1 "v.4.3 " + product and
// copyright years padded to 30, DATE1 the first 10 characters of the maker's name, DATE2 the next
// 10 padded, GENDER, ACTIVE and NIL blanks.
RecordTexts updatedHeaderFields();

// The version rule: a data file is older than this version when its first five bytes are "NAME:"
// or its bytes 3-4 differ from the first two characters of the version ("4."). `first5` is what a
// 5-byte record read gives: bytes missing from a short file count as zero bytes.
bool isOlderDataFile(std::string_view first5);

// ---------------------------------------------------------------- free records

// Each reader's own test for a record that holds no person.
bool isFreeForNameSearch(std::string_view NAME1);    // data editor's name search: "%%" first
bool isFreeForEditByNumber(std::string_view NAME1);  // edit-by-number form: "%%%%%" first
bool isFreeForChartLookUp(std::string_view NAME1);   // chart modules' person look-up: "%%" first
bool isFreeForListing(std::string_view NAME1);       // record listing: all 30 characters "%"
bool isFreeForDateRepair(std::string_view DATE1);    // date repair: "%" first

// ---------------------------------------------------------------- path file

// The whole path file for a folder as typed: an empty line, then the folder and one backslash.
std::string pathFileText(std::string_view folder);
// The data file's path as the data editor and chart modules open it: line 2 + "LUM.DAT".
std::string dataFilePathFromLine2(std::string_view line2);
// The setup module's default folder: line 2 with one trailing backslash removed.
std::string defaultFolderFromLine2(std::string_view line2);
// The data file's path as the setup module opens it: folder + "\LUM.DAT".
std::string dataFilePathInFolder(std::string_view folder);

}  // namespace lum
