// Any bytes as the settings file, loaded the way the game loads it: the store starts from what it
// can read (or from nothing, the file set aside) without a memory fault or undefined behaviour.
// Then a round trip: values set from the same bytes and everything already held are flushed,
// loaded back by a fresh store, and must read back equal.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "ScratchFolder.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SettingsFile.h"

namespace {

struct Reading {
    bool present;
    std::string text;
    int number;
    bool flag;
    bool operator==(const Reading& other) const {
        return present == other.present && text == other.text && number == other.number && flag == other.flag;
    }
};

Reading read(const std::string& key) {
    const sprig::KeyValueStore& store = sprig::KeyValueStore::getInstance();
    return {store.hasKey(key), store.getString(key), store.getInt(key), store.getBool(key)};
}

// The store's folder, emptied: a damaged file set aside by the last input must not be read again.
std::string freshDataFolder() {
    const std::string folder = fuzzing::scratchFolder() + "/data";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (sprig::setLogToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const sprig::SettingsText contents = sprig::readSettingsText(text);
    if (!contents.dropped.empty() && contents.damage.empty()) std::abort();  // a dropped entry is damage

    const std::string folder = freshDataFolder();
    sprig::KeyValueStore::reset();
    sprig::KeyValueStore& store = sprig::KeyValueStore::getInstance();
    store.setDataDirectory(folder);
    fuzzing::writeScratchFile("data/settings.xml", data, size);

    // Whatever could be read from the bytes is what the store holds, damaged file or not.
    std::map<std::string, Reading> expected;
    for (const auto& entry : contents.values) expected[entry.first] = read(entry.first);

    FuzzedDataProvider provider(data, size);
    const std::string key = provider.ConsumeRandomLengthString(64);
    store.setString(key, provider.ConsumeRandomLengthString(256));
    store.setInt(key + "#", provider.ConsumeIntegral<int>());
    store.setBool(key + "?", provider.ConsumeBool());
    for (const std::string& k : {key, key + "#", key + "?"}) expected[k] = read(k);

    if (!store.flush()) std::abort();  // the scratch folder is writable
    sprig::KeyValueStore::reset();
    sprig::KeyValueStore::getInstance().setDataDirectory(folder);
    for (const auto& [k, reading] : expected)
        if (!(read(k) == reading)) std::abort();
    return 0;
}
