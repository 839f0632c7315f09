#include "platform/commands.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/errors.hpp"
#include "platform/files.hpp"
#include "platform/numbers.hpp"

namespace lum {

namespace fs = std::filesystem;

namespace {

bool startsWithIgnoringCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (upperChar(s[i]) != upperChar(prefix[i])) return false;
    return true;
}

size_t findIgnoringCase(std::string_view s, std::string_view what) {
    if (what.size() > s.size()) return std::string_view::npos;
    for (size_t i = 0; i + what.size() <= s.size(); ++i)
        if (startsWithIgnoringCase(s.substr(i), what)) return i;
    return std::string_view::npos;
}

// "*" matches any run of characters, "?" any one character; letters match in either case.
bool wildcardMatch(std::string_view name, std::string_view pattern) {
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || upperChar(pattern[p]) == upperChar(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// As the listing command matches: a pattern ending in ".*" also takes names without any dot.
bool patternMatches(std::string_view name, std::string_view pattern) {
    if (wildcardMatch(name, pattern)) return true;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return wildcardMatch(name, pattern.substr(0, pattern.size() - 2));
    return false;
}

// The listing's order: by the bytes of the names in upper case, a name before the longer names it
// begins, and names that differ only in letter case by their own bytes. A folder read gives its
// names in no fixed order, and the report-file print module numbers the names as listed, so the
// list is sorted; letter case is left out of it because names match without regard to case
// ("a.TXT" comes before "b.txt"), and report names, which begin with their date, come oldest
// first. The last rule makes the order total, the same on every run.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(upperChar(a[i]));
        const auto y = static_cast<unsigned char>(upperChar(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

bool isDir(const fs::path& p) {
    struct stat st;
    return ::stat(p.empty() ? "." : p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string notepadCommand(std::string_view file) {
    return std::string(kNotepadProgram) + " " + std::string(file);
}

Command parseCommand(const std::string& commandLine) {
    static constexpr std::string_view kCmd = "CMD /C ";
    static constexpr std::string_view kDir = "dir ";
    static constexpr std::string_view kDirTail = " /B /X > ";

    const std::string_view line = commandLine;
    Command c;
    if (startsWithIgnoringCase(line, kCmd)) {
        const std::string_view rest = line.substr(kCmd.size());
        if (startsWithIgnoringCase(rest, kDir)) {
            const std::string_view args = rest.substr(kDir.size());
            const size_t tail = findIgnoringCase(args, kDirTail);
            if (tail != std::string_view::npos) {
                c.kind = Command::Kind::DirListing;
                c.pattern = std::string(args.substr(0, tail));
                c.target = std::string(args.substr(tail + kDirTail.size()));
                return c;
            }
        }
        if (!rest.empty()) {
            c.kind = Command::Kind::HelpPage;
            c.target = std::string(rest);
        }
        return c;
    }
    if (startsWithIgnoringCase(line, kNotepadProgram)) {
        const std::string_view rest = line.substr(kNotepadProgram.size());
        if (rest.empty() || rest[0] == ' ') {
            c.kind = Command::Kind::Notepad;
            if (!rest.empty()) c.target = std::string(rest.substr(1));
        }
    }
    return c;
}

void writeDirListing(const std::string& pattern, const std::string& output) {
    if (output.empty() || hasControlChar(output) || hasControlChar(pattern)) return;
    const fs::path out = resolvePath(output);
    if (!isDir(out.parent_path()) || isDir(out)) return;

    const size_t cut = pattern.find_last_of("\\/");
    const std::string given = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    const std::string_view namePattern = given.empty() ? std::string_view("*") : std::string_view(given);
    fs::path folder;
    if (cut == 0)
        folder = "/";
    else if (cut != std::string::npos)
        folder = resolvePath(pattern.substr(0, cut));
    if (!isDir(folder)) return;

    // The list file is made before the folder is read, as a redirection would make it.
    int fd;
    do {
        fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) raise(fileErrorFor(errno));

    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        if (!it->is_regular_file(sec)) continue;
        std::string name = it->path().filename().string();
        // A name holding a line end could not be told apart in the list.
        if (hasControlChar(name) || !patternMatches(name, namePattern)) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);

    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    try {
        writeAll(fd, text.data(), text.size());
    } catch (const RuntimeError&) {
        // A cut list would hide the reports it misses: it is removed, and the command fails.
        ::close(fd);
        ::unlink(out.c_str());
        throw;
    }
    ::fsync(fd);
    ::close(fd);
}

}  // namespace lum
