// Run-time errors and the control transfers that unwind the program thread.
#pragma once

#include <string>

namespace lum {

// A run-time error raised by a platform operation; the statement mechanism (runtime.hpp) turns it
// into an error-report line or the unhandled-error box.
struct RuntimeError {
    int code;
};

[[noreturn]] inline void raise(int code) {
    throw RuntimeError{code};
}

// The message the unhandled-error box shows for a code ("Unprintable error" for unknown codes).
std::string errorMessage(int code);

namespace err {
inline constexpr int OutOfData = 4;
inline constexpr int IllegalFunctionCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int FieldOverflow = 50;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidHandle = 258;
}  // namespace err

// Thrown to leave the current module for another module's entry (the program's own number for
// it); caught only by the module loop, so every pending subroutine return is dropped and the call
// stack does not grow.
struct ModuleJump {
    int to;
};
// Thrown by the restart request; the module loop resets and runs start-up again.
struct RestartRequest {};
// Thrown by the immediate exit and by "No" in the unhandled-error box.
struct ExitRequest {
    int code = 0;
};

}  // namespace lum
