// The data-file update's record test: which records of an older file become free records.
#include <gtest/gtest.h>

#include <string>

#include "model/data_update.hpp"

namespace lum {
namespace {

// One record's fields as strings, plus whether updateFreesRecord is expected to free it.
struct Case {
    const char* what;
    std::string NAME1, DATE1, DATE2, GENDER, ACTIVE, NIL;
    bool freed;
};

TEST(SetupUpdate, ResetTests) {
    const std::string person = "Ann Smith                     ";
    const std::string date = "01-02-1990";
    const std::string mark = "m\xB6";
    // A record is freed when its name starts with the mark, with "NAME:", with a blank, or with
    // NEXT in any letter case, or when the mark appears in a date, the gender or the filler.
    // Person records, all-% records and all-zero records are kept.
    const Case cases[] = {
        {"a person", person, date, date, "Female", "A", "###", false},
        {"a free record", std::string(30, '%'), "%%%%%%%%%%", "%%%%%%%%%%", "%%%%%%", "%", "%%%", false},
        {"zero bytes", std::string(30, '\0'), std::string(10, '\0'), std::string(10, '\0'),
         std::string(6, '\0'), std::string(1, '\0'), std::string(3, '\0'), false},
        {"name begins with the mark", mark + "Ann", date, date, "Female", "A", "%%%", true},
        {"mark later in the name", "Ann" + mark, date, date, "Female", "A", "%%%", false},
        {"name begins NAME:", "NAME: Ann", date, date, "Female", "A", "%%%", true},
        {"name begins with a blank", " Ann", date, date, "Female", "A", "%%%", true},
        {"empty name", std::string(30, ' '), date, date, "Female", "A", "%%%", true},
        {"mark in the birth date", person, "01" + mark + "1990", date, "Female", "A", "%%%", true},
        {"mark in the date filed", person, date, mark + "-1990", "Female", "A", "%%%", true},
        {"mark in the gender", person, date, date, "Fe" + mark + "le", "A", "%%%", true},
        {"mark in the filler", person, date, date, "Female", "A", "%" + mark, true},
        {"NEXT", "NEXT Record", date, date, "Male", "A", "%%%", true},
        {"next in any case", "nExTone", date, date, "Male", "A", "%%%", true},
        {"Nex is not NEXT", "Nex Ann", date, date, "Male", "A", "%%%", false},
    };
    // The label names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(updateFreesRecord(c.NAME1, c.DATE1, c.DATE2, c.GENDER, c.ACTIVE, c.NIL), c.freed) << c.what;
}

}  // namespace
}  // namespace lum
