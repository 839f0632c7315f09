// The data-file update's record test: which records of an older data file it turns into free
// records.
#pragma once

#include <string_view>

namespace lum {

// True when the update makes the record free: the name begins with the bytes "m" 0xB6, with
// "NAME:" or with a blank; one of the other fields holds "m" 0xB6; or the name's first four
// characters, upper-cased, are "NEXT". The six fields come in record order.
bool updateFreesRecord(std::string_view NAME1, std::string_view DATE1, std::string_view DATE2,
                       std::string_view GENDER, std::string_view ACTIVE, std::string_view NIL);

}  // namespace lum
