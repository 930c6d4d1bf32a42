#include "engine/platform/KeyValueStore.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <tinyxml2.h>

#include "engine/base/Log.h"

namespace sprig {

namespace {

const char* const kFileName = "settings.xml";
const char* const kRootElement = "store";

// XML cannot carry every byte (control characters are not allowed, and line ends and tabs in
// attributes are normalised away), so those bytes and '%' itself are written as %XX.
std::string encodeUnsafeBytes(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%') {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string decodeUnsafeBytes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

const char* typeName(const Value& value) {
    switch (value.type()) {
        case Value::Type::Bool: return "bool";
        case Value::Type::Integer: return "int";
        default: return "string";
    }
}

std::string serialize(const std::map<std::string, Value>& values) {
    tinyxml2::XMLPrinter printer;
    printer.PushHeader(false, true);
    printer.OpenElement(kRootElement);
    for (const auto& [key, value] : values) {
        printer.OpenElement("entry");
        printer.PushAttribute("key", encodeUnsafeBytes(key).c_str());
        printer.PushAttribute("type", typeName(value));
        printer.PushAttribute("value", encodeUnsafeBytes(value.asString()).c_str());
        printer.CloseElement();
    }
    printer.CloseElement();
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

// One stored entry, or nothing when it is malformed.
std::optional<std::pair<std::string, Value>> parseEntry(const tinyxml2::XMLElement& entry) {
    const char* const key = entry.Attribute("key");
    const char* const type = entry.Attribute("type");
    const char* const text = entry.Attribute("value");
    if (!key || !type || !text) return std::nullopt;
    const std::string value = decodeUnsafeBytes(text);
    if (std::strcmp(type, "string") == 0) return std::make_pair(decodeUnsafeBytes(key), Value(value));
    if (std::strcmp(type, "bool") == 0 && (value == "true" || value == "false"))
        return std::make_pair(decodeUnsafeBytes(key), Value(value == "true"));
    if (std::strcmp(type, "int") == 0) {
        errno = 0;
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (!value.empty() && *end == '\0' && errno == 0 && number >= INT32_MIN && number <= INT32_MAX)
            return std::make_pair(decodeUnsafeBytes(key), Value(static_cast<int>(number)));
    }
    return std::nullopt;
}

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
    values_[key] = value;
    dirty_ = true;
    if (listener_) listener_(key, value);
}

bool KeyValueStore::flush() {
    loadIfNeeded();
    if (!dirty_) return true;
    const std::string path = getFilePath();
    std::string error;
    if (!makeDirectories(directory_, error) || !replaceFileAtomically(directory_, path, serialize(values_), error)) {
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
    values_.clear();
    const std::string path = getFilePath();
    if (!exists(path)) return;  // the first launch
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        log("settings %s: cannot read the file; starting with empty settings", path.c_str());
        return;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    const std::string text = contents.str();
    std::string reason;
    int skipped = 0;
    std::optional<std::map<std::string, Value>> values = parseSettingsText(text, reason, skipped);
    if (!values) {
        setAsideCorruptFile(reason);
        return;
    }
    values_ = std::move(*values);
    if (skipped > 0) log("settings %s: %d malformed entries skipped", path.c_str(), skipped);
}

std::optional<std::map<std::string, Value>> KeyValueStore::parseSettingsText(const std::string& text,
                                                                             std::string& reason, int& skipped) {
    skipped = 0;
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        reason = text.empty() ? "empty file" : document.ErrorName();
        return std::nullopt;
    }
    const tinyxml2::XMLElement* const root = document.RootElement();
    if (!root || std::strcmp(root->Name(), kRootElement) != 0) {
        reason = "not a settings file";
        return std::nullopt;
    }
    std::map<std::string, Value> values;
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement("entry"); entry;
         entry = entry->NextSiblingElement("entry")) {
        if (auto parsed = parseEntry(*entry))
            values[parsed->first] = std::move(parsed->second);
        else
            ++skipped;
    }
    return values;
}

void KeyValueStore::setAsideCorruptFile(const std::string& reason) const {
    const std::string path = getFilePath();
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        if (!exists(aside)) break;
    }
    if (rename(path.c_str(), aside.c_str()) == 0)
        log("settings %s: unreadable (%s); moved to %s, starting with empty settings", path.c_str(), reason.c_str(),
            aside.c_str());
    else
        log("settings %s: unreadable (%s) and cannot be moved aside (%s); starting with empty settings",
            path.c_str(), reason.c_str(), std::strerror(errno));
}

}  // namespace sprig
