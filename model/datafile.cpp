/*
 * Builds the data file's fixed pieces: record widths, all-"%" free blocks and records, the
 * letter-block tables, the created and updated header texts, the version test, each reader's
 * free-record test and the path-file texts. It also maps a person record's six fields onto the
 * file table's record buffer. The static_asserts stop the build when the fixed texts outgrow the
 * header fields they are padded into.
 */
#include "model/datafile.hpp"

#include <algorithm>

#include "model/texts.hpp"

namespace lum {

// The fixed texts must fit the header's fields.
static_assert(kProductName.size() + 5 + kCopyrightYears.size() + 1 + kMakerName.size() <=
              kIdentificationWidth);
// The updated header's NAME1, "v." + version + blank + product and years, must fit its 30
// characters.
static_assert(2 + kVersion.size() + 1 + kProductName.size() + 5 + kCopyrightYears.size() <= kName1Width);
// The maker's name is split across DATE1 and DATE2, so it must fit both together.
static_assert(kMakerName.size() <= kDate1Width + kDate2Width);
static_assert(kVersion.size() == 3);

namespace {

std::string padded(std::string_view text, size_t width, char fill = ' ') {
    // Text longer than width is cut, and shorter text is filled up to width: "ab" to 4 with '%'
    // gives "ab%%".
    std::string s(text.substr(0, width));
    s.resize(width, fill);
    return s;
}

bool startsWithFree(std::string_view field, size_t count) {
    // A field shorter than count is never free, even when all of it is "%".
    return field.size() >= count &&
           field.substr(0, count).find_first_not_of(kFreeChar) == std::string_view::npos;
}

// The product and its copyright years: "Lumivar (C) 2026".
std::string productAndYears() {
    std::string s(kProductName);
    s += " (C) ";
    s += kCopyrightYears;
    return s;
}

}  // namespace

std::vector<int> recordFieldWidths() {
    return {kRecordFields.begin(), kRecordFields.end()};
}

std::string freeBlock() {
    return std::string(kBlockLength, kFreeChar);
}

RecordTexts freeRecordFields() {
    const auto free = [](int width) { return std::string(static_cast<size_t>(width), kFreeChar); };
    return RecordTexts{free(kName1Width),  free(kDate1Width),  free(kDate2Width),
                       free(kGenderWidth), free(kActiveWidth), free(kNilWidth)};
}

void fillLetterBlockTable(LetterBlockTable& START, LetterBlockTable& FINISH) {
    for (int k = 1; k <= kLetterCount; ++k) {
        START[static_cast<size_t>(k)] = static_cast<float>(letterBlockStart(k));
        FINISH[static_cast<size_t>(k)] = static_cast<float>(letterBlockFinish(k));
    }
}

int letterBlockOf(std::string_view name) {
    // Only capitals count: 'M' (77) gives 13, while a small letter or an empty name gives 0.
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return 0;
    return name[0] - 64;
}

std::string versionTag() {
    std::string s = "v.";
    s += kVersion;
    return s;
}

std::string identificationText() {
    std::string s = productAndYears();
    s += ' ';
    s += kMakerName;
    return padded(s, kIdentificationWidth);
}

std::string createdHeaderText() {
    return versionTag() + "  " + identificationText();
}

std::string createdHeaderBlock() {
    return padded(createdHeaderText(), kBlockLength, kFreeChar);
}

RecordTexts updatedHeaderFields() {
    const std::string_view maker = kMakerName;
    RecordTexts h;
    h.NAME1 = padded(versionTag() + " " + productAndYears(), kName1Width);
    h.DATE1 = padded(maker.substr(0, kDate1Width), kDate1Width);
    // std::min keeps substr's start within the name. With "Lumivar Developers", DATE1 is "Lumivar
    // De" and DATE2 is "velopers" and two blanks.
    h.DATE2 = padded(maker.substr(std::min<size_t>(maker.size(), kDate1Width)), kDate2Width);
    h.GENDER = std::string(kGenderWidth, ' ');
    h.ACTIVE = std::string(kActiveWidth, ' ');
    h.NIL = std::string(kNilWidth, ' ');
    return h;
}

bool isOlderDataFile(std::string_view first5) {
    // Padding with zero bytes keeps substr(2, 2) in range even for a short read. A current tag
    // "v.4.3" has "4." at bytes 3-4, so it is not older.
    const std::string bytes = padded(first5, 5, '\0');
    if (bytes == "NAME:") return true;
    return std::string_view(bytes).substr(2, 2) != std::string_view(kVersion).substr(0, 2);
}

bool isFreeForNameSearch(std::string_view NAME1) {
    return startsWithFree(NAME1, 2);
}
bool isFreeForEditByNumber(std::string_view NAME1) {
    return startsWithFree(NAME1, 5);
}
bool isFreeForChartLookUp(std::string_view NAME1) {
    return startsWithFree(NAME1, 2);
}
bool isFreeForListing(std::string_view NAME1) {
    // Unlike the prefix tests, this one also needs exactly 30 characters.
    return NAME1.size() == static_cast<size_t>(kName1Width) && startsWithFree(NAME1, kName1Width);
}
bool isFreeForDateRepair(std::string_view DATE1) {
    return startsWithFree(DATE1, 1);
}

std::string pathFileText(std::string_view folder) {
    std::string s = "\r\n";
    s += folder;
    s += "\\\r\n";
    return s;
}

std::string dataFilePathFromLine2(std::string_view line2) {
    std::string s(line2);
    s += kDataFileName;
    return s;
}

std::string defaultFolderFromLine2(std::string_view line2) {
    // Only one trailing backslash is removed; an empty line stays empty.
    if (!line2.empty() && line2.back() == '\\') line2.remove_suffix(1);
    return std::string(line2);
}

std::string dataFilePathInFolder(std::string_view folder) {
    std::string s(folder);
    s += '\\';
    s += kDataFileName;
    return s;
}

PersonFields mapPersonRecord(FileTable& files, int number) {
    // The fields come back in kRecordFields order, so f[0] to f[5] are NAME1 to NIL.
    const std::vector<Field> f = files.field(number, recordFieldWidths());
    return PersonFields{f[0], f[1], f[2], f[3], f[4], f[5]};
}

}  // namespace lum
