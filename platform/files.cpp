#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <system_error>

#include "platform/errors.hpp"
#include "platform/numbers.hpp"

namespace lum {

namespace fs = std::filesystem;

bool hasControlChar(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

namespace {

constexpr long kMaxRecordLength = 32767;
constexpr long kMaxRecordNumber = 2147483647L;
constexpr int kMaxColumn = 32767;
constexpr int kZoneWidth = 14;
constexpr size_t kReadChunk = 64 * 1024;
// Output files: bytes held back before they are written, and the disk space reserved ahead.
constexpr size_t kHoldLimit = 64 * 1024;
constexpr off_t kReserveChunk = 1024 * 1024;

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerChar(a[i]) != lowerChar(b[i])) return false;
    return true;
}

// Characters a new name may not hold.
bool hasReservedChar(std::string_view s) {
    return s.find_first_of("<>:\"|?*") != std::string_view::npos;
}

struct Split {
    bool absolute = false;
    std::vector<std::string> parts;
};

Split splitPath(std::string_view p) {
    Split s;
    s.absolute = !p.empty() && (p[0] == '/' || p[0] == '\\');
    std::string part;
    for (char c : p) {
        if (c == '/' || c == '\\') {
            if (!part.empty()) s.parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) s.parts.push_back(std::move(part));
    return s;
}

// The name under which `name` exists in `dir`: itself when it exists as given, otherwise the
// (byte-wise smallest) entry equal to it without regard to letter case.
std::optional<std::string> existingName(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    const fs::path base = dir.empty() ? fs::path(".") : dir;
    if (fs::exists(fs::symlink_status(base / name, ec))) return name;
    if (name == "." || name == "..") return std::nullopt;
    std::optional<std::string> best;
    fs::directory_iterator it(base, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (sameIgnoringCase(entry, name) && (!best || entry < *best)) best = std::move(entry);
    }
    return best;
}

struct Resolved {
    fs::path path;
    std::string last;     // the last component as it is used
    bool exists = false;  // every component was found
};

Resolved resolve(std::string_view programPath) {
    const Split s = splitPath(programPath);
    Resolved r;
    r.path = s.absolute ? fs::path("/") : fs::path();
    bool found = true;
    for (const std::string& part : s.parts) {
        std::optional<std::string> name;
        if (found) name = existingName(r.path, part);
        found = name.has_value();
        r.last = found ? *name : part;
        r.path /= r.last;
    }
    r.exists = found && !s.parts.empty();
    return r;
}

enum class StatKind { Missing, File, Dir };

StatKind statKind(const fs::path& p) {
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) return StatKind::Missing;
    return S_ISDIR(st.st_mode) ? StatKind::Dir : StatKind::File;
}

bool parentIsDir(const fs::path& p) {
    const fs::path parent = p.parent_path();
    return statKind(parent.empty() ? fs::path(".") : parent) == StatKind::Dir;
}

// A path the program hands over, checked for names no file system can hold.
Resolved resolveChecked(std::string_view programPath) {
    if (programPath.empty() || hasControlChar(programPath)) raise(err::BadFileName);
    Resolved r = resolve(programPath);
    if (r.last.empty()) raise(err::BadFileName);  // only separators
    return r;
}

mode_t fileMode(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 ? st.st_mode : 0;
}

// A limit on the size of files would refuse held bytes only when they are written.
bool fileSizeLimited() {
    struct rlimit limit;
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY;
}

// Writes `size` bytes at `at`; `done` counts the bytes written so far, also when it raises.
void pwriteAll(int fd, const uint8_t* data, size_t size, off_t at, size_t& done) {
    done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, at + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            raise(errno == ENOSPC || errno == EDQUOT ? err::DiskFull : err::PathFileAccess);
        }
        done += static_cast<size_t>(n);
    }
}

// Reads up to `size` bytes at `at` into `data`, fewer only at the file's end; gives how many.
size_t preadAll(int fd, uint8_t* data, size_t size, off_t at) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, data + got, size - got, at + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) raise(err::PathFileAccess);
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

}  // namespace

int fileErrorFor(int e) {
    switch (e) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return err::PermissionDenied;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return err::BadFileName;
    case EMFILE:
    case ENFILE: return err::TooManyFiles;
    case ENOSPC:
    case EDQUOT: return err::DiskFull;
    default: return err::PathFileAccess;
    }
}

void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            raise(errno == ENOSPC || errno == EDQUOT ? err::DiskFull : err::PathFileAccess);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// ------------------------------------------------------------------------------- paths

fs::path resolvePath(std::string_view programPath) {
    return resolve(programPath).path;
}

bool fileExists(std::string_view programPath) {
    if (programPath.empty() || hasControlChar(programPath)) return false;
    const Resolved r = resolve(programPath);
    return r.exists && statKind(r.path) == StatKind::File;
}

bool dirExists(std::string_view programPath) {
    if (programPath.empty() || hasControlChar(programPath)) return false;
    const Resolved r = resolve(programPath);
    return r.exists && statKind(r.path) == StatKind::Dir;
}

void makeDir(std::string_view programPath) {
    const Resolved r = resolveChecked(programPath);
    if (r.exists) raise(err::PathFileAccess);
    if (hasReservedChar(r.last)) raise(err::BadFileName);
    if (::mkdir(r.path.c_str(), 0777) != 0) {
        const int e = errno;
        raise(e == EEXIST ? err::PathFileAccess : fileErrorFor(e));
    }
}

void killFile(std::string_view programPath) {
    const Resolved r = resolveChecked(programPath);
    if (!r.exists) raise(err::FileNotFound);
    if (statKind(r.path) == StatKind::Dir) raise(err::PathFileAccess);
    if (::unlink(r.path.c_str()) != 0) {
        const int e = errno;
        if (e == ENOENT) raise(err::FileNotFound);
        const int code = fileErrorFor(e);
        raise(code == err::PermissionDenied ? code : err::PathFileAccess);
    }
}

std::string currentDir() {
    std::error_code ec;
    std::string dir = fs::current_path(ec).string();
    if (ec) return ".";
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

long long freeSpace(std::string_view programPath) {
    std::error_code ec;
    fs::path where = resolvePath(programPath);
    if (!fs::exists(where, ec)) where = fs::current_path(ec);
    const fs::space_info info = fs::space(where, ec);
    return ec ? -1 : static_cast<long long>(info.available);
}

long long spaceHeld(std::string_view programPath) {
    if (!fileExists(programPath)) return 0;
    struct stat st;
    if (::stat(resolvePath(programPath).c_str(), &st) != 0) return 0;
    return static_cast<long long>(st.st_blocks) * 512;
}

// ------------------------------------------------------------------------------- fields

std::string Field::value() const {
    if (!buffer_ || offset_ >= buffer_->size()) return {};
    const size_t n = std::min(length_, buffer_->size() - offset_);
    return std::string(reinterpret_cast<const char*>(buffer_->data() + offset_), n);
}

void Field::lset(std::string_view text) {
    if (!buffer_ || offset_ >= buffer_->size()) return;
    const size_t n = std::min(length_, buffer_->size() - offset_);
    const size_t copied = std::min(n, text.size());
    std::copy_n(text.begin(), copied, buffer_->begin() + static_cast<std::ptrdiff_t>(offset_));
    std::fill_n(buffer_->begin() + static_cast<std::ptrdiff_t>(offset_ + copied), n - copied, uint8_t{' '});
}

// ------------------------------------------------------------------------------- numbered files

struct FileTable::OpenFile {
    int fd = -1;
    OpenMode mode = OpenMode::Input;
    bool written = false;

    // Input: bytes read ahead, and whether the file has no more.
    std::string ahead;
    size_t pos = 0;
    bool drained = false;

    // Output and Append: the print column (from 1).
    long column = 1;

    // Output: written bytes are held back and written in larger pieces only while the disk space
    // for them has been reserved beforehand, so writing them later cannot fail for want of space.
    // When the space cannot be reserved, what is held is written and every later write goes out
    // at once: a failing write then fails in the statement that wrote.
    bool hold = false;
    std::string held;
    off_t flushedEnd = 0;  // the file's length without the held bytes
    off_t reserved = 0;    // space reserved up to this length

    // Random: the record buffer and the end-of-file condition of the last read.
    long recordLength = 0;
    std::shared_ptr<std::vector<uint8_t>> record;
    bool recordEof = false;
    // The bytes of the whole record last read or written under this number (none while 0): a
    // write that falls short puts them back without reading them again first.
    long knownRecord = 0;
    std::vector<uint8_t> knownBytes;

    ~OpenFile() {
        if (fd < 0) return;
        try {
            finish();
        } catch (const RuntimeError&) {
        }
        if (written) ::fsync(fd);
        ::close(fd);
    }

    // Writes what is held and gives back the space reserved past the file's end.
    void finish() {
        flush();
        if (reserved > 0) {
            reserved = 0;
            const off_t end = ::lseek(fd, 0, SEEK_CUR);  // all that was written, a failed write's part too
            if (end < 0 || ::ftruncate(fd, end) != 0) raise(err::PathFileAccess);
        }
    }

    void flush() {
        if (held.empty()) return;
        const size_t size = held.size();
        try {
            writeAll(fd, held.data(), size);
        } catch (const RuntimeError&) {
            held.clear();
            throw;
        }
        held.clear();
        flushedEnd += static_cast<off_t>(size);
    }

    // Reserves space up to `length` (and a piece beyond); false when that is refused.
    bool reserve(off_t length) {
        if (length <= reserved) return true;
        const off_t piece = length - reserved + kReserveChunk;
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, reserved, piece) != 0) return false;
        reserved += piece;
        return true;
    }

    // The next byte without taking it; -1 at the end.
    int peek() {
        if (pos >= ahead.size() && !fill()) return -1;
        return static_cast<unsigned char>(ahead[pos]);
    }

    bool fill() {
        if (drained) return false;
        ahead.erase(0, pos);
        pos = 0;
        const size_t had = ahead.size();
        ahead.resize(had + kReadChunk);
        ssize_t n;
        do {
            n = ::read(fd, ahead.data() + had, kReadChunk);
        } while (n < 0 && errno == EINTR);
        ahead.resize(had + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0) raise(err::PathFileAccess);
        if (n == 0) drained = true;
        return n > 0;
    }

    void put(std::string_view bytes) {
        if (hold && !reserve(flushedEnd + static_cast<off_t>(held.size() + bytes.size()))) {
            hold = false;
            flush();
        }
        if (hold) {
            if (held.capacity() < kHoldLimit) held.reserve(kHoldLimit + 1024);
            held.append(bytes);
            if (held.size() >= kHoldLimit) flush();
        } else {
            writeAll(fd, bytes.data(), bytes.size());
            flushedEnd += static_cast<off_t>(bytes.size());
        }
        written = true;
        const size_t lineEnd = bytes.find_last_of("\r\n");
        column = lineEnd == std::string_view::npos ? column + static_cast<long>(bytes.size())
                                                   : static_cast<long>(bytes.size() - lineEnd);
    }
};

FileTable::FileTable() : files_(kMaxNumber + 1) {}

FileTable::~FileTable() = default;

int FileTable::freeFile() const {
    for (int n = 1; n <= kMaxNumber; ++n)
        if (!files_[static_cast<size_t>(n)]) return n;
    raise(err::TooManyFiles);
}

bool FileTable::isOpen(int number) const {
    return number >= 1 && number <= kMaxNumber && files_[static_cast<size_t>(number)] != nullptr;
}

FileTable::OpenFile& FileTable::require(int number) {
    if (!isOpen(number)) raise(err::BadFileNameOrNumber);
    return *files_[static_cast<size_t>(number)];
}

void FileTable::open(std::string_view programPath, OpenMode mode, int number, int recordLength) {
    if (number < 1 || number > kMaxNumber) raise(err::BadFileNameOrNumber);
    if (isOpen(number)) raise(err::FileAlreadyOpen);
    if (mode == OpenMode::Random && (recordLength < 1 || recordLength > kMaxRecordLength))
        raise(err::IllegalFunctionCall);
    const Resolved r = resolveChecked(programPath);

    const StatKind kind = statKind(r.path);
    if (kind == StatKind::Dir) raise(err::PathFileAccess);
    if (kind == StatKind::Missing) {
        if (mode == OpenMode::Input) raise(parentIsDir(r.path) ? err::FileNotFound : err::PathNotFound);
        if (hasReservedChar(r.last)) raise(err::BadFileName);
    }

    int flags = O_CLOEXEC;
    switch (mode) {
    case OpenMode::Input: flags |= O_RDONLY; break;
    case OpenMode::Output: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case OpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case OpenMode::Random: flags |= O_RDWR | O_CREAT; break;
    }
    int fd;
    do {
        fd = ::open(r.path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int e = errno;
        if (e == EISDIR) raise(err::PathFileAccess);
        if (e == ENOENT && mode == OpenMode::Input && parentIsDir(r.path)) raise(err::FileNotFound);
        raise(fileErrorFor(e));
    }

    auto f = std::make_unique<OpenFile>();
    f->fd = fd;
    f->mode = mode;
    f->hold = mode == OpenMode::Output && S_ISREG(fileMode(fd)) && !fileSizeLimited();
    if (mode == OpenMode::Random) {
        f->recordLength = recordLength;
        f->record = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(recordLength), 0);
    }
    files_[static_cast<size_t>(number)] = std::move(f);
}

void FileTable::close(int number) {
    if (!isOpen(number)) return;
    std::unique_ptr<OpenFile> f = std::move(files_[static_cast<size_t>(number)]);
    f->finish();  // a failure here is the closing statement's
}

void FileTable::closeAll() {
    for (auto& f : files_) f.reset();
}

std::string FileTable::lineInput(int number) {
    OpenFile& f = require(number);
    if (f.mode != OpenMode::Input) raise(err::BadFileMode);
    if (f.peek() < 0) raise(err::InputPastEnd);
    std::string line;
    for (int c = f.peek(); c >= 0; c = f.peek()) {
        ++f.pos;
        if (c == '\n') break;
        if (c == '\r') {
            if (f.peek() == '\n') ++f.pos;
            break;
        }
        line += static_cast<char>(c);
    }
    return line;
}

bool FileTable::eof(int number) {
    OpenFile& f = require(number);
    switch (f.mode) {
    case OpenMode::Input: return f.peek() < 0;
    case OpenMode::Random: return f.recordEof;
    default: return true;  // a file being written has nothing left to read
    }
}

long FileTable::lof(int number) {
    OpenFile& f = require(number);
    f.flush();
    struct stat st;
    if (::fstat(f.fd, &st) != 0) raise(err::PathFileAccess);
    return static_cast<long>(st.st_size);
}

void FileTable::write(int number, std::string_view text) {
    OpenFile& f = require(number);
    if (f.mode != OpenMode::Output && f.mode != OpenMode::Append) raise(err::BadFileMode);
    f.put(text);
}

void FileTable::newLine(int number) {
    write(number, "\r\n");
}

void FileTable::tabTo(int number, int n) {
    OpenFile& f = require(number);
    if (f.mode != OpenMode::Output && f.mode != OpenMode::Append) raise(err::BadFileMode);
    if (n > kMaxColumn) raise(err::IllegalFunctionCall);
    n = std::max(n, 1);
    if (f.column > n) f.put("\r\n");
    f.put(std::string(static_cast<size_t>(n - f.column), ' '));
}

void FileTable::nextZone(int number) {
    OpenFile& f = require(number);
    if (f.mode != OpenMode::Output && f.mode != OpenMode::Append) raise(err::BadFileMode);
    const long next = ((f.column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    f.put(std::string(static_cast<size_t>(next - f.column), ' '));
}

std::vector<Field> FileTable::field(int number, const std::vector<int>& widths) {
    OpenFile& f = require(number);
    if (f.mode != OpenMode::Random) raise(err::BadFileMode);
    std::vector<Field> fields;
    size_t offset = 0;
    for (int w : widths) {
        if (w < 0) raise(err::IllegalFunctionCall);
        if (offset + static_cast<size_t>(w) > f.record->size()) raise(err::FieldOverflow);
        fields.emplace_back(f.record, offset, static_cast<size_t>(w));
        offset += static_cast<size_t>(w);
    }
    return fields;
}

void FileTable::get(int number, long record) {
    OpenFile& f = require(number);
    if (f.mode != OpenMode::Random) raise(err::BadFileMode);
    if (record < 1 || record > kMaxRecordNumber) raise(err::BadRecordNumber);
    std::vector<uint8_t>& buf = *f.record;
    const off_t at = static_cast<off_t>(record - 1) * f.recordLength;
    const size_t got = preadAll(f.fd, buf.data(), buf.size(), at);
    std::fill(buf.begin() + static_cast<std::ptrdiff_t>(got), buf.end(), uint8_t{0});
    f.recordEof = got < buf.size();
    f.knownRecord = f.recordEof ? 0 : record;
    if (!f.recordEof) f.knownBytes = buf;
}

void FileTable::put(int number, long record) {
    OpenFile& f = require(number);
    if (f.mode != OpenMode::Random) raise(err::BadFileMode);
    if (record < 1 || record > kMaxRecordNumber) raise(err::BadRecordNumber);
    const off_t at = static_cast<off_t>(record - 1) * f.recordLength;
    const off_t size = static_cast<off_t>(f.record->size());
    // A record is written whole or not at all. Its own byte range is reserved first when it lies
    // past the end or the file may have holes (its blocks do not cover its length), so a full disk
    // refuses it before a byte is written. The bytes it replaces are kept: a write that still falls
    // short (a file-size limit, a failing device, a hole the blocks did not show) puts them back
    // and the file back to its old length.
    struct stat st;
    if (::fstat(f.fd, &st) != 0) raise(err::PathFileAccess);
    const off_t oldLength = st.st_size;
    const bool mayHaveHoles = static_cast<off_t>(st.st_blocks) * 512 < oldLength;
    if ((at + size > oldLength || mayHaveHoles) && ::fallocate(f.fd, FALLOC_FL_KEEP_SIZE, at, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        raise(err::DiskFull);
    const size_t kept = static_cast<size_t>(std::clamp<off_t>(oldLength - at, 0, size));
    uint8_t readBack[kMaxRecordLength];
    const uint8_t* old = readBack;
    if (record == f.knownRecord && kept == f.knownBytes.size())
        old = f.knownBytes.data();  // a record is read before it is written back, mostly
    else if (preadAll(f.fd, readBack, kept, at) != kept)
        raise(err::PathFileAccess);
    size_t done = 0;
    try {
        pwriteAll(f.fd, f.record->data(), f.record->size(), at, done);
    } catch (const RuntimeError&) {
        // Should putting back fail too, the write's own error is still the one raised.
        size_t undone = 0;
        try {
            pwriteAll(f.fd, old, std::min(done, kept), at, undone);
        } catch (const RuntimeError&) {
            f.knownRecord = 0;
        }
        if (at + size > oldLength)
            while (::ftruncate(f.fd, oldLength) != 0 && errno == EINTR) {
            }
        throw;
    }
    f.written = true;
    f.knownRecord = record;
    f.knownBytes = *f.record;
}

}  // namespace lum
