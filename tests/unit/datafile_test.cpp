/*
 * Tests the layout of the data file. The file is kBlockCount blocks of 600 bytes, and each block
 * holds ten 60-byte records split into six fixed-width fields. Record 1 is a header with a version
 * tag and identification text, and free records are filled with '%'. Further tests cover the
 * older-file rule on the first 5 bytes, the differing free-record tests each reader applies to the
 * name field, the 26 letter blocks of 100 records, and the text of the path file. The last test
 * writes and reads a real file through FileTable, viewing the same bytes as whole blocks, as a
 * 5-byte tag and as six person fields.
 */
#include "model/datafile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/texts.hpp"
#include "support/rig.hpp"

namespace lum {
namespace {

// A new data file as the creation writes it: the header block, then free blocks.
std::string newDataFile() {
    // The header block is followed by blocks 2 to kBlockCount of free records.
    std::string file = createdHeaderBlock();
    for (int b = 2; b <= kBlockCount; ++b) file += freeBlock();
    return file;
}

// The six texts in record order, and the record they make.
std::vector<std::string> fieldsOf(const RecordTexts& r) {
    // The order here is the order of the fields on disk.
    return {r.NAME1, r.DATE1, r.DATE2, r.GENDER, r.ACTIVE, r.NIL};
}
std::string recordOf(const RecordTexts& r) {
    std::string record;
    for (const std::string& f : fieldsOf(r)) record += f;
    return record;
}

TEST(DataFileTest, RecordLayout) {
    // 30 + 10 + 10 + 6 + 1 + 3 = 60 bytes per record.
    EXPECT_EQ(recordFieldWidths(), (std::vector<int>{30, 10, 10, 6, 1, 3}));
    int sum = 0;
    for (int w : kRecordFields) sum += w;
    EXPECT_EQ(sum, kRecordLength);
    EXPECT_EQ(recordOf(freeRecordFields()), std::string(60, '%'));
    EXPECT_EQ(freeRecordFields().NIL, "%%%");  // also the filler of a stored record
    // A free block is ten free records, so 600 '%'.
    EXPECT_EQ(freeBlock(), std::string(600, '%'));
}

// Every record the program writes from fields gives each field exactly its width.
TEST(DataFileTest, RecordTextsFillTheirFields) {
    const struct {
        const char* name;
        RecordTexts texts;
    } cases[] = {{"free record", freeRecordFields()}, {"updated header", updatedHeaderFields()}};
    for (const auto& c : cases) {
        const std::vector<std::string> fields = fieldsOf(c.texts);
        ASSERT_EQ(fields.size(), kRecordFields.size()) << c.name;
        for (size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(fields[i].size(), static_cast<size_t>(kRecordFields[i]))
                << c.name << " field " << i + 1;
        EXPECT_EQ(recordOf(c.texts).size(), 60u) << c.name;
    }
}

TEST(DataFileTest, NewFileByteForByte) {
    // Record 1: "v.4.3", two blanks, the 36-character identification text, then "%" to byte 60;
    // every other record: 60 "%".
    const std::string headerRecord = "v.4.3  Lumivar (C) 2026 Lumivar Developers %%%%%%%%%%%%%%%%%";
    const std::string freeRecordBytes = "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%";
    ASSERT_EQ(headerRecord.size(), 60u);
    ASSERT_EQ(freeRecordBytes.size(), 60u);

    const std::string file = newDataFile();
    // 2620 records × 60 bytes = 157200, which is 262 blocks of 600.
    ASSERT_EQ(file.size(), 157200u);
    ASSERT_EQ(file.size() % 60, 0u);
    ASSERT_EQ(file.size() / 60, 2620u);
    EXPECT_EQ(kRecordLength, 60);
    EXPECT_EQ(kRecordCount, 2620);
    const std::string header = file.substr(0, 60);
    EXPECT_EQ(header, headerRecord);
    EXPECT_EQ(header.substr(0, 5), "v.4.3");
    EXPECT_EQ(header.substr(5, 2), "  ");
    EXPECT_EQ(header.substr(7, 36), "Lumivar (C) 2026 Lumivar Developers ");
    // 5 + 2 + 36 = 43, so index 42 holds the last character of the identification text.
    EXPECT_NE(header[42], '%');                          // byte 43 ends the identification text
    // 60 − 43 = 17 filler bytes.
    EXPECT_EQ(header.substr(43), std::string(17, '%'));  // bytes 44-60
    EXPECT_EQ(header, createdHeaderText() + std::string(17, '%'));
    for (size_t r = 2; r <= 2620; ++r) {
        ASSERT_EQ(file.substr((r - 1) * 60, 60), freeRecordBytes) << "record " << r;
    }
}

TEST(DataFileTest, CreatedHeaderBlock) {
    const std::string block = createdHeaderBlock();
    ASSERT_EQ(block.size(), 600u);
    EXPECT_EQ(block.substr(0, 43), createdHeaderText());
    // 600 − 43 = 557 filler bytes.
    EXPECT_EQ(block.substr(43), std::string(557, '%'));
    EXPECT_EQ(identificationText().size(), 36u);
}

TEST(DataFileTest, UpdatedHeader) {
    const RecordTexts h = updatedHeaderFields();
    // The updated header cuts one text across NAME1, DATE1 and DATE2 at the 30- and 10-byte
    // widths, pads with blanks, and leaves NIL blank instead of '%'.
    EXPECT_EQ(h.NAME1, "v.4.3 Lumivar (C) 2026        ");
    EXPECT_EQ(h.DATE1, "Lumivar De");
    EXPECT_EQ(h.DATE2, "velopers  ");
    EXPECT_EQ(h.GENDER, "      ");
    EXPECT_EQ(h.ACTIVE, " ");
    EXPECT_EQ(h.NIL, "   ");
    const std::string record = recordOf(h);
    ASSERT_EQ(record.size(), 60u);
    // The updated header still starts with the current tag, so it is not taken for an older file.
    EXPECT_FALSE(isOlderDataFile(record.substr(0, 5)));
}

TEST(DataFileTest, VersionRule) {
    struct Case {
        std::string first5;
        bool older;
    };
    // Only bytes 3 and 4 being "4." decide the result, as the "xx4.%" and "v.4.\0" cases show.
    // "v.4" is short, so its missing bytes are zeros and it counts as older.
    const Case cases[] = {
        {"v.4.3", false},
        {"v.4.0", false},  // bytes 3-4 "4." whatever byte 5 holds
        {"v.4.x", false},
        {"xx4.%", false},
        {"v.3.9", true},
        {"v.5.0", true},
        {"NAME:", true},
        {"Smith", true},  // a person's name
        {"%%%%%", true},
        {"v.4", true},  // a short file: the missing bytes read as zero bytes
        {std::string("v.4.\0", 5), false},
        {std::string(5, '\0'), true},
    };
    for (const Case& c : cases) EXPECT_EQ(isOlderDataFile(c.first5), c.older) << c.first5;
    EXPECT_FALSE(isOlderDataFile(createdHeaderText().substr(0, 5)));
}

TEST(DataFileTest, FreeRecordTestsOfEachReader) {
    struct Case {
        std::string name1;
        bool nameSearch, editByNumber, lookUp, listing;
    };
    // Each reader has its own rule. Name search and chart look-up accept two leading '%', edit by
    // number rejects two but accepts five, and listing needs all 30. A single '%', or a name of
    // zero bytes read past the end, counts as in use for every reader.
    const Case cases[] = {
        {std::string(30, '%'), true, true, true, true},
        {"%%Smith" + std::string(23, ' '), true, false, true, false},
        {"%%%%%Smith" + std::string(20, ' '), true, true, true, false},
        {std::string(29, '%') + " ", true, true, true, false},
        {"%Smith" + std::string(24, ' '), false, false, false, false},
        {"John Smith" + std::string(20, ' '), false, false, false, false},
        {std::string(30, '\0'), false, false, false, false},  // read past the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFreeForNameSearch(c.name1), c.nameSearch) << c.name1;
        EXPECT_EQ(isFreeForEditByNumber(c.name1), c.editByNumber) << c.name1;
        EXPECT_EQ(isFreeForChartLookUp(c.name1), c.lookUp) << c.name1;
        EXPECT_EQ(isFreeForListing(c.name1), c.listing) << c.name1;
    }
    // The date repair test accepts a date field whose first byte is '%', whatever follows.
    EXPECT_TRUE(isFreeForDateRepair("%%%%%%%%%%"));
    EXPECT_TRUE(isFreeForDateRepair("%1-02-1960"));
    EXPECT_FALSE(isFreeForDateRepair("01-02-1960"));
    EXPECT_FALSE(isFreeForDateRepair(std::string(10, '\0')));
    // The free record's own fields pass every test.
    const RecordTexts free = freeRecordFields();
    EXPECT_TRUE(isFreeForListing(free.NAME1));
    EXPECT_TRUE(isFreeForDateRepair(free.DATE1));
}

TEST(DataFileTest, LetterBlocks) {
    // Letter block k covers records 10 + 100(k − 1) to 99 past that, so block 26 ends at 2609.
    EXPECT_EQ(letterBlockStart(1), 10);
    EXPECT_EQ(letterBlockFinish(1), 109);
    EXPECT_EQ(letterBlockStart(2), 110);
    EXPECT_EQ(letterBlockFinish(2), 209);
    EXPECT_EQ(letterBlockStart(26), 2510);
    EXPECT_EQ(letterBlockFinish(26), 2609);
    LetterBlockTable START{}, FINISH{};
    fillLetterBlockTable(START, FINISH);
    // The tables are indexed 1 to 26, and slot 0 keeps its zero.
    EXPECT_EQ(START[0], 0.0f);
    EXPECT_EQ(FINISH[0], 0.0f);
    for (int k = 1; k <= 26; ++k) {
        EXPECT_EQ(START[static_cast<size_t>(k)], 10.0f + 100.0f * static_cast<float>(k - 1));
        EXPECT_EQ(FINISH[static_cast<size_t>(k)], START[static_cast<size_t>(k)] + 99.0f);
        if (k > 1) {
            EXPECT_EQ(START[static_cast<size_t>(k)], FINISH[static_cast<size_t>(k - 1)] + 1.0f);
        }
    }
    EXPECT_EQ(letterBlockOf("Anna"), 1);
    EXPECT_EQ(letterBlockOf("Zoe"), 26);
    // Only 'A' to 'Z' map to a block. Lower case, the neighbours '@' and '[', and an empty name
    // give 0.
    EXPECT_EQ(letterBlockOf("anna"), 0);
    EXPECT_EQ(letterBlockOf("[x"), 0);
    EXPECT_EQ(letterBlockOf("@x"), 0);
    EXPECT_EQ(letterBlockOf(""), 0);
}

TEST(DataFileTest, PathFile) {
    // The path file is a blank line, then the folder with one backslash added, each ending in
    // CRLF, so a folder typed with a trailing backslash gets two.
    EXPECT_EQ(pathFileText("C:\\LUM"), "\r\nC:\\LUM\\\r\n");
    EXPECT_EQ(pathFileText("C:\\LUM\\"), "\r\nC:\\LUM\\\\\r\n");  // typed with a backslash: two
    EXPECT_EQ(dataFilePathFromLine2("C:\\LUM\\"), "C:\\LUM\\LUM.DAT");
    EXPECT_EQ(dataFilePathFromLine2("C:\\LUM\\\\"), "C:\\LUM\\\\LUM.DAT");
    EXPECT_EQ(defaultFolderFromLine2("C:\\LUM\\"), "C:\\LUM");
    EXPECT_EQ(defaultFolderFromLine2("C:\\LUM\\\\"), "C:\\LUM\\");  // one backslash only
    EXPECT_EQ(defaultFolderFromLine2("C:\\LUM"), "C:\\LUM");
    EXPECT_EQ(dataFilePathInFolder("C:\\LUM"), "C:\\LUM\\LUM.DAT");
}

}  // namespace
}  // namespace lum

// The data file through the program's record files: a file created in 600-byte blocks, its
// version read through a 5-byte view, persons through the six mapped fields.
TEST(DataFileTest, ThroughRecordFiles) {
    lum::test::TempFolder tmp;
    lum::FileTable files;
    // Random mode with a 600-byte record length. The single field covers the whole block, and lset
    // fills it before each put.
    files.open("LUM.DAT", lum::OpenMode::Random, 1, lum::kBlockLength);
    lum::Field block = files.field(1, {lum::kBlockLength})[0];
    block.lset(lum::createdHeaderBlock());
    files.put(1, 1);
    for (int i = 2; i <= lum::kBlockCount; ++i) {
        block.lset(lum::freeBlock());
        files.put(1, i);
    }
    files.close(1);

    // Opening by a name in a different case reaches the same file. With a 5-byte record length,
    // record 1 is just the version tag.
    files.open("lum.dat", lum::OpenMode::Random, 1, 5);  // the version check's view
    lum::Field tag = files.field(1, {5})[0];
    files.get(1, 1);
    EXPECT_EQ(tag.value(), "v.4.3");
    EXPECT_FALSE(lum::isOlderDataFile(tag.value()));
    EXPECT_EQ(files.lof(1), lum::kFileSize);
    files.close(1);

    // A 60-byte record length with the six person fields mapped on handle 2. Record 110 is
    // letterBlockStart(2).
    files.open("LUM.DAT", lum::OpenMode::Random, 2, lum::kRecordLength);
    lum::PersonFields r = lum::mapPersonRecord(files, 2);
    files.get(2, 110);  // the first record of letter block B
    EXPECT_TRUE(lum::isFreeForChartLookUp(r.NAME1.value()));
    r.NAME1.lset("Bea Moor");
    r.DATE1.lset("05-09-1980");
    r.DATE2.lset("12-13-2026");
    r.GENDER.lset("Female");
    r.ACTIVE.lset("A");
    r.NIL.lset("%%%");
    files.put(2, 110);
    // 2700 lies past record 2620. The read gives zero bytes and sets eof without raising an error,
    // and that all-zero name fails the look-up test.
    files.get(2, 2700);  // past the end: zero bytes, no error, end of file
    EXPECT_TRUE(files.eof(2));
    EXPECT_EQ(r.NAME1.value(), std::string(30, '\0'));
    EXPECT_FALSE(lum::isFreeForChartLookUp(r.NAME1.value()));
    files.get(2, 110);
    // A read within range clears eof again.
    EXPECT_FALSE(files.eof(2));
    EXPECT_EQ(r.NAME1.value() + r.DATE1.value() + r.GENDER.value(),
              "Bea Moor" + std::string(22, ' ') + "05-09-1980" + "Female");
    files.close(2);
    EXPECT_EQ(r.NAME1.value().substr(0, 8), "Bea Moor");  // fields keep the last buffer after the close
    // The put to record 110 and the read past the end leave the file at its created size.
    EXPECT_EQ(std::filesystem::file_size("LUM.DAT"), static_cast<uintmax_t>(lum::kFileSize));
}
