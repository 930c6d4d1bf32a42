#pragma once
// The persistent key-value store: the game's settings, one XML file in the user's data folder.
// Values live in memory; flush() makes them durable by writing a new file and renaming it over the
// old one, so a crash leaves either the old file or the new one, never a torn mix.
// Nothing here stops the game or loses a stored value, and every fault is logged:
// - a file that exists but cannot be read is never overwritten: the game runs on defaults, and
//   writing resumes once the file can be read or is gone;
// - a damaged file (cut short, a bad byte, a malformed entry, over 1 MB) is kept aside as
//   "settings.xml.corrupt-N" and replaced by every entry that could still be read;
// - a folder that cannot be written keeps the values in memory.
#include <functional>
#include <map>
#include <string>

#include "engine/base/Value.h"
#include "engine/platform/SettingsFile.h"

namespace sprig {

class KeyValueStore {
public:
    using Listener = std::function<void(const std::string& key, const Value& value)>;

    static KeyValueStore& getInstance();
    // Forgets every value, the data folder and the listeners without touching the disk: for tests.
    static void reset();

    // "$XDG_DATA_HOME/letterbloom", or "~/.local/share/letterbloom" when that is not set.
    static std::string defaultDataDirectory();
    // The folder holding the file; it is read on the next access and created on the next flush.
    void setDataDirectory(std::string directory);
    const std::string& getDataDirectory() const { return directory_; }
    std::string getFilePath() const;

    // A missing key reads as the default; a key stored with another type is converted.
    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    // Writes the values if they changed since the last successful flush; false when they could not
    // be written (they stay in memory and the next flush tries again).
    bool flush();

    // Called on every set, with the value as stored.
    void setStoreListener(Listener listener) { listener_ = std::move(listener); }
    // Called after every flush that wrote the file: where the data folder is itself a copy (a
    // browser's in-memory files over its IndexedDB), this is when to save the copy.
    void setFlushListener(std::function<void()> listener) { flushListener_ = std::move(listener); }

private:
    KeyValueStore();
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);
    void loadIfNeeded() const;
    void load() const;

    // What reading the file gave: the values to run on, whether the file may be replaced, and
    // whether those values still have to be written.
    struct StoredFile {
        std::map<std::string, Value> values;
        bool mayReplace = true;
        bool needsWrite = false;
    };
    StoredFile readStoredFile() const;
    StoredFile setAsideDamagedFile(SettingsText& contents) const;
    // Reads a file that could not be read before; true once it may be written again.
    bool retryBlockedFile();

    std::string directory_;
    Listener listener_;
    std::function<void()> flushListener_;
    mutable std::map<std::string, Value> values_;
    mutable bool loaded_ = false;
    mutable bool dirty_ = false;
    // The file exists but could not be read, or could not be copied aside: it is never replaced.
    mutable bool fileBlocked_ = false;
    bool lastFlushFailed_ = false;
};

}  // namespace sprig
