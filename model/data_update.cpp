#include "model/data_update.hpp"

#include "platform/numbers.hpp"

namespace lum {

namespace {

// The two bytes that mark a record damaged by an old version of the program.
constexpr std::string_view kDamageMark = "m\xB6";

bool holdsMark(std::string_view field) {
    return field.find(kDamageMark) != std::string_view::npos;
}

}  // namespace

bool updateFreesRecord(std::string_view NAME1, std::string_view DATE1, std::string_view DATE2,
                       std::string_view GENDER, std::string_view ACTIVE, std::string_view NIL) {
    return NAME1.starts_with(kDamageMark) || NAME1.starts_with("NAME:") || NAME1.starts_with(' ') ||
           holdsMark(DATE1) || holdsMark(DATE2) || holdsMark(GENDER) || holdsMark(ACTIVE) || holdsMark(NIL) ||
           upper(NAME1.substr(0, 4)) == "NEXT";
}

}  // namespace lum
