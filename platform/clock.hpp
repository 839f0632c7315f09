// The clock's texts: the local date "MM-DD-YYYY" and time "HH:MM:SS".
#pragma once

#include <string>

#include "platform/backend.hpp"

namespace lum {

std::string dateText(const LocalTime& t);
std::string timeText(const LocalTime& t);
// Parses "MM-DD-YYYY" and "HH:MM:SS" (false when malformed).
bool parseDateText(const std::string& text, LocalTime& t);
bool parseTimeText(const std::string& text, LocalTime& t);
// Adds seconds to a local time, by the Gregorian calendar.
LocalTime addSeconds(const LocalTime& t, double seconds);

}  // namespace lum
