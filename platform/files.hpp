// Files as the program uses them: numbered files (sequential text and fixed-length records with
// named fields), existence tests, folders, deletion and the current folder. Paths are the
// program's own Windows-style paths: "\" (and "/") separate folders, every existing name is
// matched without regard to letter case, and a file created anew keeps the spelling it was given.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lum {

// Maps a program path onto the file system, relative to the current folder. Each existing
// component is matched case-insensitively (an exact match wins); missing components keep their
// spelling.
std::filesystem::path resolvePath(std::string_view programPath);
// NUL and the other control characters (below 32) cannot be part of any name.
bool hasControlChar(std::string_view s);

bool fileExists(std::string_view programPath);  // a file (not a folder) of that name exists
bool dirExists(std::string_view programPath);
// Creates one folder level: an existing name raises 75, a missing parent 76.
void makeDir(std::string_view programPath);
// Deletes a file: missing raises 53; a folder or a refused deletion raises 75 (70 when denied).
void killFile(std::string_view programPath);
// The current folder as the platform gives it, without a trailing separator.
std::string currentDir();
// Bytes free for new files on the disk that holds a program path (the current folder's disk when
// the path does not exist); -1 when that cannot be told.
long long freeSpace(std::string_view programPath);

// Bytes of disk space that an existing file holds (its allocated blocks), which its removal or
// replacement gives back; 0 when there is no such file.
long long spaceHeld(std::string_view programPath);

// The run-time error for a file operation that failed with `errnoValue`: 61 for a full disk, 70
// for a refused access, 64 for a name the file system cannot hold, 76 for a missing folder, ...
int fileErrorFor(int errnoValue);
// Writes all `size` bytes to descriptor `fd`; a full disk raises 61, any other failure 75.
void writeAll(int fd, const char* data, size_t size);

enum class OpenMode { Input, Output, Append, Random };

// A named field of a record buffer. It stays readable after its file is closed (it keeps the
// last buffer contents).
class Field {
public:
    Field() = default;
    Field(std::shared_ptr<std::vector<uint8_t>> buffer, size_t offset, size_t length)
        : buffer_(std::move(buffer)), offset_(offset), length_(length) {}
    // The field's bytes as they stand in the buffer (zero bytes included).
    std::string value() const;
    // Left-justifies text into the field, padding with blanks or cutting.
    void lset(std::string_view text);
    size_t length() const { return length_; }

private:
    std::shared_ptr<std::vector<uint8_t>> buffer_;
    size_t offset_ = 0, length_ = 0;
};

class FileTable {
public:
    static constexpr int kMaxNumber = 255;

    FileTable();
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // The lowest file number not in use; raises 67 when every number is taken.
    int freeFile() const;
    // Opens `programPath` under `number` (1..255, else 52; in use: 55). Input: a missing file
    // raises 53. Output replaces, Append creates or extends, Random creates a missing file empty
    // and starts with a zero-filled record buffer of `recordLength` bytes. A missing folder raises
    // 76, a refused access 70, a name the file system cannot hold 64.
    void open(std::string_view programPath, OpenMode mode, int number, int recordLength = 128);
    // Closing a number that is not open does nothing.
    void close(int number);
    void closeAll();
    bool isOpen(int number) const;

    // Sequential reading: one line without its end (CR LF, CR or LF). At the end raises 62.
    std::string lineInput(int number);
    // End of file: for Input files no more bytes; for Random files the condition set by the last
    // read of a record past the end (cleared by a read of a whole record).
    bool eof(int number);
    // Length of the file in bytes.
    long lof(int number);

    // Sequential writing (Output or Append; other modes raise 54; a number not open raises 52).
    void write(int number, std::string_view text);
    void newLine(int number);  // CR LF
    // Moves to column n: blanks up to it, or, past it, CR LF and n - 1 blanks.
    void tabTo(int number, int n);
    // Blanks up to the next 14-column print zone.
    void nextZone(int number);

    // Random files: maps fields of the given widths from the start of the record buffer.
    std::vector<Field> field(int number, const std::vector<int>& widths);
    // Reads record `record` (from 1; < 1 raises 63) into the buffer. Past the end: zero bytes
    // (what exists of a partial record is kept), no error, the end-of-file condition is set.
    void get(int number, long record);
    // Writes the whole buffer as record `record`; past the end lengthens the file.
    void put(int number, long record);

private:
    struct OpenFile;
    OpenFile& require(int number);
    std::vector<std::unique_ptr<OpenFile>> files_;
};

}  // namespace lum
