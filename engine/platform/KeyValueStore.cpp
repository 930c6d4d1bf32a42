#include "engine/platform/KeyValueStore.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/SettingsFile.h"

namespace sprig {

namespace {

const char* const kFileName = "settings.xml";
// Settings are a handful of keys: a bigger file is damage (or a runaway value), and reading it
// whole, then writing it back on every flush, would cost the game more than it could ever hold.
constexpr std::size_t kMaxFileSize = 1 << 20;

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// mkdir -p; on failure `error` says why.
bool makeDirectories(const std::string& directory, std::string& error) {
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string prefix = directory.substr(0, slash);
        if (!prefix.empty() && !isDirectory(prefix) && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            error = "cannot create folder " + prefix + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}

bool writeAll(int fd, const std::string& contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = write(fd, p, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        p += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The new contents go to a temporary file beside the target, reach the disk, and only then take
// the target's name, so readers see the old file or the new one and never half of either.
bool replaceFileAtomically(const std::string& directory, const std::string& path, const std::string& contents,
                           std::string& error) {
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::string("cannot create a temporary file: ") + std::strerror(errno);
        return false;
    }
    const bool written = writeAll(fd, contents) && fsync(fd) == 0;
    const int writeErrno = errno;
    if (close(fd) != 0 || !written) {
        error = std::string("cannot write a temporary file: ") + std::strerror(written ? errno : writeErrno);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::string("cannot replace the file: ") + std::strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself durable; a failure here leaves a complete file either way.
    const int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

// A process killed between creating its temporary file and renaming it leaves the temporary
// behind; without this every such crash would leave one more file in the user's folder.
void removeLeftoverTemporaries(const std::string& directory) {
    DIR* const folder = opendir(directory.c_str());
    if (!folder) return;
    const std::string prefix = std::string(kFileName) + ".";
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        const bool isTemporary = name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
                                 std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        if (isTemporary) unlink((directory + "/" + name).c_str());
    }
    closedir(folder);
}

enum class ReadResult { Read, Missing, Failed };

// Reads the first `limit` bytes of `path` into `text` and its whole size into `size`.
ReadResult readAtMost(const std::string& path, std::size_t limit, std::string& text, std::size_t& size,
                      std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;  // no file, or not even its folder
        error = std::strerror(errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        close(fd);
        return ReadResult::Failed;
    }
    size = static_cast<std::size_t>(info.st_size);
    text.resize(std::min(size, limit));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = read(fd, &text[done], text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;  // shrank while being read: what is there is the file
        done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    close(fd);
    return ReadResult::Read;
}

// ", dropped: "coins", "music"" for a log line; a file full of broken entries names the first few.
std::string describeDropped(const std::vector<std::string>& dropped) {
    constexpr std::size_t kNamed = 8;
    if (dropped.empty()) return "";
    std::string text = ", dropped " + std::to_string(dropped.size()) + ":";
    for (std::size_t i = 0; i < dropped.size() && i < kNamed; ++i) text += (i ? ", " : " ") + dropped[i];
    if (dropped.size() > kNamed) text += ", ...";
    return text;
}

}  // namespace

KeyValueStore::KeyValueStore() : directory_(defaultDataDirectory()) {}

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return instance;
}

void KeyValueStore::reset() { getInstance() = KeyValueStore(); }

std::string KeyValueStore::defaultDataDirectory() {
    const char* const xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/letterbloom";  // relative values are ignored
    const char* const home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/letterbloom";
    return "letterbloom-data";
}

void KeyValueStore::setDataDirectory(std::string directory) {
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    directory_ = directory.empty() ? "." : std::move(directory);
    values_.clear();
    loaded_ = false;
    dirty_ = false;
    lastFlushFailed_ = false;
    fileBlocked_ = false;
}

std::string KeyValueStore::getFilePath() const { return directory_ + "/" + kFileName; }

const Value* KeyValueStore::find(const std::string& key) const {
    loadIfNeeded();
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    const Value* const value = find(key);
    return value ? value->asBool() : defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    const Value* const value = find(key);
    return value ? value->asInt() : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    const Value* const value = find(key);
    return value ? value->asString() : defaultValue;
}

bool KeyValueStore::hasKey(const std::string& key) const { return find(key) != nullptr; }

void KeyValueStore::setBool(const std::string& key, bool value) { set(key, Value(value)); }
void KeyValueStore::setInt(const std::string& key, int value) { set(key, Value(value)); }
void KeyValueStore::setString(const std::string& key, const std::string& value) { set(key, Value(value)); }

void KeyValueStore::set(const std::string& key, Value value) {
    loadIfNeeded();
    // A change made once the file can be read again is laid over its values, not lost with this
    // run's defaults.
    if (fileBlocked_) retryBlockedFile();
    values_[key] = value;
    dirty_ = true;
    if (listener_) listener_(key, value);
}

bool KeyValueStore::flush() {
    loadIfNeeded();
    if (fileBlocked_ && !retryBlockedFile()) return false;
    if (!dirty_) return true;
    const std::string path = getFilePath();
    std::string error;
    if (!makeDirectories(directory_, error) ||
        !replaceFileAtomically(directory_, path, writeSettingsText(values_), error)) {
        // The game flushes after every change: one line until writing works again is enough.
        if (!lastFlushFailed_) log("settings %s: %s; the settings stay in memory only", path.c_str(), error.c_str());
        lastFlushFailed_ = true;
        return false;
    }
    removeLeftoverTemporaries(directory_);
    lastFlushFailed_ = false;
    dirty_ = false;
    if (flushListener_) flushListener_();
    return true;
}

void KeyValueStore::loadIfNeeded() const {
    if (!loaded_) load();
}

void KeyValueStore::load() const {
    loaded_ = true;
    fileBlocked_ = false;
    StoredFile stored = readStoredFile();
    values_ = std::move(stored.values);
    dirty_ = stored.needsWrite;
    fileBlocked_ = !stored.mayReplace;
}

// The file's values win over this run's: before the file could be read, the game saw only
// defaults, and writing those over the stored settings is exactly what must not happen.
bool KeyValueStore::retryBlockedFile() {
    const std::string path = getFilePath();
    if (!exists(path)) {
        log("settings %s: the unreadable file is gone; writing resumes", path.c_str());
        fileBlocked_ = false;
        return true;
    }
    StoredFile stored = readStoredFile();
    if (!stored.mayReplace) return false;
    log("settings %s: can be read again; its settings replace this run's and writing resumes", path.c_str());
    values_ = std::move(stored.values);
    dirty_ = stored.needsWrite;
    fileBlocked_ = false;
    return true;
}

KeyValueStore::StoredFile KeyValueStore::readStoredFile() const {
    const std::string path = getFilePath();
    std::string text, error;
    std::size_t fileSize = 0;
    switch (readAtMost(path, kMaxFileSize, text, fileSize, error)) {
        case ReadResult::Missing: return {};  // the first launch
        case ReadResult::Failed:
            // Logged once: each later change or flush tries again, quietly, until the file can be read.
            if (!fileBlocked_)
                log("settings %s: cannot be read (%s); running on defaults, and the file is left as it is until it "
                    "can be read",
                    path.c_str(), error.c_str());
            return {{}, false, false};
        case ReadResult::Read: break;
    }
    SettingsText contents = readSettingsText(text);
    if (fileSize > kMaxFileSize)
        contents.damage = "larger than 1 MB: " + std::to_string(fileSize) + " bytes; entries read from its first MB";
    if (contents.damage.empty()) return {std::move(contents.values), true, false};
    return setAsideDamagedFile(contents);
}

// A copy of the damaged file is kept before anything replaces it: a hard link, which costs nothing
// whatever its size, or the file itself moved aside where links are not possible. Only then do the
// entries that could be read take its place.
KeyValueStore::StoredFile KeyValueStore::setAsideDamagedFile(SettingsText& contents) const {
    const std::string path = getFilePath();
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!exists(aside)) break;
    }
    const bool linked = link(path.c_str(), aside.c_str()) == 0;
    if (!linked && rename(path.c_str(), aside.c_str()) != 0) {
        if (!fileBlocked_)
            log("settings %s: damaged (%s) and no copy of it can be kept (%s); running on the %zu entries that "
                "could be read, and the file is left as it is",
                path.c_str(), contents.damage.c_str(), std::strerror(errno), contents.values.size());
        return {std::move(contents.values), false, false};
    }
    log("settings %s: damaged (%s); kept as %s; %zu entries read%s", path.c_str(), contents.damage.c_str(),
        aside.c_str(), contents.values.size(), describeDropped(contents.dropped).c_str());
    std::string error;
    bool written = true;
    if (!contents.values.empty())
        written = replaceFileAtomically(directory_, path, writeSettingsText(contents.values), error);
    else if (linked)
        unlink(path.c_str());  // nothing to keep: the store starts empty, as with no file
    // An unwritten salvage stays in memory; the next flush tries again.
    return {std::move(contents.values), true, !written};
}

}  // namespace sprig
