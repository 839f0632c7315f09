/*
 * Formats a LocalTime as "MM-DD-YYYY" and "HH:MM:SS" texts, reads those texts back into the
 * matching fields, and moves a time on by whole seconds through the C time functions.
 */
#include "platform/clock.hpp"

#include <cstdio>
#include <ctime>

#include "platform/numbers.hpp"

namespace lum {

std::string dateText(const LocalTime& t) {
    char buf[16];
    // Each field is taken modulo its width so the text keeps 10 characters; year 12345 prints as
    // 2345.
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
    return buf;
}

std::string timeText(const LocalTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

namespace {
bool digitsAt(const std::string& s, size_t pos, size_t n) {
    for (size_t i = pos; i < pos + n; ++i)
        if (i >= s.size() || !isDigit(s[i])) return false;
    return true;
}
int number(const std::string& s, size_t pos, size_t n) {
    return std::stoi(s.substr(pos, n));
}
}  // namespace

bool parseDateText(const std::string& s, LocalTime& t) {
    // Layout and digits are checked first, so std::stoi below only ever sees digits.
    if (s.size() != 10 || s[2] != '-' || s[5] != '-' || !digitsAt(s, 0, 2) || !digitsAt(s, 3, 2) ||
        !digitsAt(s, 6, 4))
        return false;
    int m = number(s, 0, 2), d = number(s, 3, 2), y = number(s, 6, 4);
    // The day is checked against 31 only, not against the month's length; year 0000 is rejected.
    if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1) return false;
    t.month = m;
    t.day = d;
    t.year = y;
    return true;
}

bool parseTimeText(const std::string& s, LocalTime& t) {
    if (s.size() != 8 || s[2] != ':' || s[5] != ':' || !digitsAt(s, 0, 2) || !digitsAt(s, 3, 2) ||
        !digitsAt(s, 6, 2))
        return false;
    int h = number(s, 0, 2), m = number(s, 3, 2), sec = number(s, 6, 2);
    // No lower bounds are needed, since two digits never give a negative number.
    if (h > 23 || m > 59 || sec > 59) return false;
    t.hour = h;
    t.minute = m;
    t.second = sec;
    return true;
}

LocalTime addSeconds(const LocalTime& t, double seconds) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    // A fraction of a second is dropped. timegm normalises the overflowing tm_sec: 23:59:50 plus
    // 15 seconds becomes 00:00:05 of the next day. Because timegm and gmtime_r both work in UTC,
    // no time-zone shift enters.
    tm.tm_sec = t.second + static_cast<int>(seconds);
    std::time_t when = timegm(&tm);
    std::tm out{};
    gmtime_r(&when, &out);
    return LocalTime{out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour, out.tm_min, out.tm_sec};
}

}  // namespace lum
