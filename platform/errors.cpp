/*
 * Maps the run-time error codes, one case for each constant in err, to the texts the
 * unhandled-error box shows.
 */
#include "platform/errors.hpp"

namespace lum {

std::string errorMessage(int code) {
    switch (code) {
    case 4: return "Out of DATA";
    case 5: return "Illegal function call";
    case 6: return "Overflow";
    case 9: return "Subscript out of range";
    case 50: return "FIELD overflow";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 64: return "Bad file name";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 258: return "Invalid handle";
    // Any other code, negative ones included, lands here, so the box always has a text to show.
    default: return "Unprintable error";
    }
}

}  // namespace lum
