// The data editor on real files: a data file of odd length, a data file it may not write, and the
// record listing line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "flows/editor/maintenance.hpp"
#include "support/rig.hpp"

namespace lum {
namespace {

namespace fs = std::filesystem;
using test::AsOrdinaryUser;
using test::ProgramRig;
using test::readFile;
using test::TempFolder;
using test::writeFile;

std::string person(const std::string& name, const std::string& born, const std::string& filed,
                   const std::string& gender, char active) {
    auto pad = [](std::string s, size_t n) {
        s.resize(n, ' ');
        return s;
    };
    return pad(name, 30) + pad(born, 10) + pad(filed, 10) + pad(gender, 6) + active + "%%%";
}

const std::string kHeader = "v.4.3" + std::string(55, '%');

// The folder the editor needs: the path file naming "data\", the error-report folder. The
// launcher's and the editor's icons are missing, so the two icon steps show the error box.
void prepareFolder() {
    fs::create_directory("data");
    fs::create_directory("error_reports");
    writeFile("lumpath.cfg", "\r\ndata\\\r\n");
}

// Runs the program from start-up through the editor: the keys given, then Esc (the launcher's icon
// box again) and the launcher's 4.
int runEditor(const std::string& keys) {
    ProgramRig r("box yes\ntype 3\nbox yes\n" + keys + "key ESC\nbox yes\ntype 4\n");
    int code = -1;
    EXPECT_NO_THROW(code = r.p.run()) << r.out.str();
    return code;
}

TEST(EditorFiles, PassesWalkWholeRecordsOfAnOddLengthFile) {
    TempFolder folder;
    prepareFolder();
    // Three whole records, then 57 bytes whose byte 57 is "I" and whose dates have "/".
    const std::string tail = person("Part Record", "01/01/2001", "02/02/2002", "Male", 'I').substr(0, 57);
    writeFile("data/LUM.DAT", kHeader + person("Ann Gone", "12/25/1990", "03.04.2005", "Female", 'I') +
                                  person("Bob Stays", "01/02/2000", "02.03.2004", "Male", 'A') + tail);
    EXPECT_EQ(runEditor("type i\ntype r\ntype e\ntype 3\nkey ENTER\nkey ENTER\nkey ENTER\nkey ENTER\nkey "
                        "ENTER\nkey ENTER\ntype s\n"),
              0);
    const std::string after = readFile("data/LUM.DAT");
    EXPECT_EQ(after, kHeader + std::string(60, '%') +
                         person("Bob Stays", "01-02-2000", "02-03-2004", "Male", 'A').substr(0, 57) + "###" +
                         tail);
}

TEST(EditorFiles, ADataFileItMayNotWriteStaysAsItWas) {
    TempFolder folder;
    prepareFolder();
    const std::string data = kHeader + person("Ann Lee", "12/25/1990", "03.04.2005", "Female", 'I') +
                             person("Bob Ray", "01/02/2000", "02.03.2004", "Male", 'I') +
                             std::string(60, '%');
    writeFile("data/LUM.DAT", data);
    ::chmod("data/LUM.DAT", 0444);
    for (const char* dir : {".", "data", "error_reports"}) ::chmod(dir, 0777);
    {
        AsOrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << "cannot drop rights";
        EXPECT_EQ(
            runEditor("type I\ntype R\ntype P\ntype s\ntype ann\nkey ENTER\ntype k\ntype e\ntype 2\nkey "
                      "ENTER\ntype k\nkey ENTER\n"),
            0);
    }
    EXPECT_EQ(readFile("data/LUM.DAT"), data);
    EXPECT_EQ(readFile("FileList.Dat"), "");
    const std::string report = readFile("error_reports/LumEdit.err");
    for (const char* line :
         {" Program Error  70 in line: 0 Error Line 21103 ",
          " Program Error  70 in line: 0 Error Line 21302 ",
          " Program Error  70 in line: 0 Error Line 21202 ", " Program Error  70 in line: 0 Error Line 3101 ",
          " Program Error  70 in line: 0 Error Line 3320 "})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

TEST(EditorFiles, RecordListingLine) {
    struct Case {
        long record;
        std::string name, born, filed, gender, active, line;
    };
    const std::vector<Case> cases = {
        {2, "Ann Lee", "12-25-1990", "03-04-2005", "Female", "A",
         "     2   Ann Lee               12-25-1990 03-04-2005   Female      A           "},
        // A name of 25 characters is cut at 22 by the birth date in column 32.
        {2620, "Abcdefghij Klmnopqrst Uvw", "01-01-2001", "02-02-2002", "Male  ", "I",
         "  2620   Abcdefghij Klmnopqrst 01-01-2001 02-02-2002   Male        I           "},
        // Fields are copied as stored, "%" and zero bytes included.
        {15, std::string("%a\0b", 4) + std::string(26, ' '), std::string(10, '%'), std::string(10, '\0'),
         "%%%%%%", "%",
         "    15   %a" + std::string(1, '\0') + "b" + std::string(18, ' ') + std::string(10, '%') + " " +
             std::string(10, '\0') + "   %%%%%%      %           "},
    };
    for (const Case& c : cases) {
        const std::string name = c.name.size() < 30 ? c.name + std::string(30 - c.name.size(), ' ') : c.name;
        const std::string line = recordListingLine(c.record, name, c.born, c.filed, c.gender, c.active);
        EXPECT_EQ(line.size(), 79u);
        EXPECT_EQ(line, c.line) << c.record;
    }
}

}  // namespace
}  // namespace lum
