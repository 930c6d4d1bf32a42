/*
 * Checks what the settings store promises across launches: defaults for missing keys, values that
 * outlive a restart, damaged files set aside, and a folder that cannot be made. Tests share one
 * fixture that points the singleton store at a fresh temporary folder, and a launch is imitated by
 * resetting the singleton and naming the same folder again. The usual path is set, flush, restart,
 * read, so what is read back has come from settings.xml and not from memory. Captured log lines
 * are part of the contract: quiet runs must log nothing, and a failure is reported once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "base_log_capture.h"

namespace sprig {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a caller for whom empty is a
// legitimate content must check existence separately.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void writeWhole(const fs::path& path, const std::string& contents) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the store looks at it. Existing content is replaced, but a missing parent folder is
    // not created.
    std::ofstream(path, std::ios::binary) << contents;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        KeyValueStore::reset();
        // mkdtemp overwrites the X characters in place, hence a mutable string rather than a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "lb-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Neither of these two levels exists yet, so the first successful flush has to create
        // both.
        dir_ = root_ / "data" / "letterbloom";
        store().setDataDirectory(dir_.string());
    }
    void TearDown() override {
        KeyValueStore::reset();
        fs::remove_all(root_);
    }

    static KeyValueStore& store() { return KeyValueStore::getInstance(); }
    // What the next launch sees.
    void restart() {
        // Unflushed values must vanish here; FlushedValuesSurviveARestartAndUnflushedOnesDoNot
        // depends on reset not writing them out.
        KeyValueStore::reset();
        store().setDataDirectory(dir_.string());
    }
    std::vector<std::string> filesInDataFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        // Directory iteration order is unspecified, so names are sorted before being compared with
        // a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::LogCapture log_;
    fs::path root_, dir_;
};

TEST_F(StoreTest, MissingKeysReadAsDefaults) {
    EXPECT_FALSE(store().getBool("sound_effect"));
    EXPECT_EQ(store().getInt("coins"), 0);
    EXPECT_EQ(store().getString("parentalGate"), "");
    EXPECT_TRUE(store().getBool("sound_effect", true));
    EXPECT_EQ(store().getInt("coins", 7), 7);
    EXPECT_FALSE(store().hasKey("coins"));
    EXPECT_FALSE(fs::exists(dir_));  // reading never creates the folder
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(StoreTest, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
    store().setBool("background_music", true);
    store().setInt("coins", -42);
    store().setString("currentAlphabet", "M");
    ASSERT_TRUE(store().flush());
    store().setInt("score", 99);  // never flushed

    restart();
    EXPECT_TRUE(store().getBool("background_music"));
    EXPECT_EQ(store().getInt("coins"), -42);
    EXPECT_EQ(store().getString("currentAlphabet"), "M");
    EXPECT_FALSE(store().hasKey("score"));
    EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"settings.xml"});  // no temporary left over
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(StoreTest, ASetBeforeAnyReadKeepsTheOtherStoredKeys) {
    store().setString("parentalGate", "CreditView");
    ASSERT_TRUE(store().flush());
    restart();
    // This set is the first access after the restart. The stored entries have to be loaded before
    // the next flush, or the new file would hold coins alone and parentalGate would be lost.
    store().setInt("coins", 3);
    ASSERT_TRUE(store().flush());
    restart();
    EXPECT_EQ(store().getString("parentalGate"), "CreditView");
    EXPECT_EQ(store().getInt("coins"), 3);
}

TEST_F(StoreTest, ListenerSeesEverySetWithItsType) {
    std::vector<std::pair<std::string, Value>> seen;
    store().setStoreListener([&](const std::string& key, const Value& value) { seen.emplace_back(key, value); });
    store().setBool("font_used", false);
    store().setInt("coins", 5);
    // Setting the same value again still notifies, which is why four events are expected from
    // three distinct keys.
    store().setInt("coins", 5);
    store().setString("parentalGate", "x");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, "font_used");
    EXPECT_EQ(seen[0].second.type(), Value::Type::Bool);
    EXPECT_EQ(seen[2].second.type(), Value::Type::Integer);
    EXPECT_EQ(seen[2].second.asInt(), 5);
    EXPECT_EQ(seen[3].second.type(), Value::Type::String);
}

TEST_F(StoreTest, AwkwardKeysAndValuesRoundTrip) {
    // Each pair targets one way a text format loses data: markup characters, line ends that XML
    // parsers normalise, percent sequences that must not be decoded (%41 has to stay %41 and not
    // become A), outer spaces, and control characters, some of which XML 1.0 forbids.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a<b>&\"c'", "quotes \" and ' and &amp; & <tags/>"},
        {"lines", "one\ntwo\r\nthree\rfour\ttab"},
        {"percent %41", "100% sure %41 %zz %"},
        {"spaces", "  leading and trailing  "},
        {"", "empty key"},
        {"empty value", ""},
        {"utf-8 Zo\xc3\xab", "\xf0\x9f\x90\x9d bee"},
        {"control", std::string("\x01\x1f\x7f", 3)},
    };
    for (const auto& [key, value] : cases) store().setString(key, value);
    ASSERT_TRUE(store().flush());
    restart();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        // Needed beside the value check because a lost key would also read as "", the same as the
        // "empty value" case.
        EXPECT_TRUE(store().hasKey(key));
        EXPECT_EQ(store().getString(key), value);
    }
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(StoreTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::vector<std::string> corruptions = {
        "\x89garbage\x00\xff", "<?xml version=\"1.0\"?><store><entry key=\"coins\" type=\"int\" val",
        "", "<?xml version=\"1.0\"?><plist><dict/></plist>"};
    fs::create_directories(dir_);
    for (std::size_t i = 0; i < corruptions.size(); ++i) {
        SCOPED_TRACE(i);
        writeWhole(dir_ / "settings.xml", corruptions[i]);
        restart();
        // Cleared after the restart but before the first read: the single line expected below must
        // come from that read, as the file is loaded on first access.
        log_.lines.clear();
        EXPECT_FALSE(store().hasKey("coins"));
        // The folder is kept between rounds, so the suffix climbs past the copies already there:
        // the third text, i = 2, lands in settings.xml.corrupt-3.
        const fs::path aside = dir_ / ("settings.xml.corrupt-" + std::to_string(i + 1));
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(readWhole(aside), corruptions[i]);  // kept for a grown-up to look at
        EXPECT_FALSE(fs::exists(dir_ / "settings.xml"));
        ASSERT_EQ(log_.lines.size(), 1u);
        EXPECT_EQ(log_.count(aside.string()), 1);
    }

    store().setInt("coins", 1);
    ASSERT_TRUE(store().flush());
    restart();
    EXPECT_EQ(store().getInt("coins"), 1);
}

// Whatever damaged the file, every entry still whole is kept, the damaged file itself is kept
// aside for a grown-up, and the file in its place holds what could be saved.
TEST_F(StoreTest, DamagedFileIsKeptAsideAndEveryWholeEntrySalvaged) {
    // 2 << 20 is 2,097,152 characters, twice the 1 MB limit that the last case expects to see
    // logged.
    const std::string huge = "<entry key=\"drawing\" type=\"string\" value=\"" + std::string(2 << 20, 'x') + "\"/>";
    struct Case {
        const char* name;
        std::string text;
        std::map<std::string, int> kept;  // bools read as 0 or 1
        // Fragments that must each appear once, all within the one line logged for the damage.
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"cut short", readWhole(fs::path(LB_TEST_FIXTURES) / "settings/cut_short.xml"),
         {{"background_music", 0}, {"coins", 42}, {"score", 9}, {"currentAlphabet", 13}},
         {"5 entries read", "dropped 1: \"sound_effect\""}},
        {"malformed entries", readWhole(fs::path(LB_TEST_FIXTURES) / "settings/malformed_entries.xml"),
         {{"score", 12}},
         {"4 malformed entries", "dropped 4: \"coins\", \"music\", \"big\", an entry without a key"}},
        {"a bad byte inside one entry",
         "<store><entry key=\"coins\" type=\"int\" value=\"42\"/><entry key=\"score\" type=\"int\" "
         "value=\"9\"\x01/><entry key=\"background_music\" type=\"bool\" value=\"false\"/></store>",
         {{"coins", 42}, {"background_music", 0}},
         {"dropped 1: \"score\""}},
        {"over 1 MB",
         "<store><entry key=\"background_music\" type=\"bool\" value=\"false\"/>" + huge + "</store>",
         {{"background_music", 0}},
         {"larger than 1 MB", "dropped 1: \"drawing\""}},
    };
    fs::create_directories(dir_);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        writeWhole(dir_ / "settings.xml", c.text);
        restart();
        log_.lines.clear();
        // The default of -1 tells a dropped entry from a stored false, which reads as 0.
        for (const auto& [key, value] : c.kept) EXPECT_EQ(store().getInt(key, -1), value) << key;
        const fs::path aside = dir_ / ("settings.xml.corrupt-" + std::to_string(i + 1));
        EXPECT_EQ(readWhole(aside), c.text);
        ASSERT_EQ(log_.lines.size(), 1u);
        EXPECT_EQ(log_.count(aside.string()), 1);
        for (const std::string& part : c.logged) EXPECT_EQ(log_.count(part), 1) << log_.lines[0];

        // The salvage is already on disk, whole: the next launch reads it without a word.
        EXPECT_LT(fs::file_size(dir_ / "settings.xml"), 1024u);
        restart();
        log_.lines.clear();
        for (const auto& [key, value] : c.kept) EXPECT_EQ(store().getInt(key, -1), value) << key;
        EXPECT_TRUE(log_.lines.empty());
    }
}

// A regular file where the folder should be makes the folder unwritable even for root.
TEST_F(StoreTest, UnwritableFolderKeepsValuesInMemoryWithOneLogLine) {
    writeWhole(root_ / "blocker", "not a folder");
    // Creating this path fails because its parent is a regular file.
    store().setDataDirectory((root_ / "blocker" / "letterbloom").string());
    store().setInt("coins", 8);
    EXPECT_FALSE(store().flush());
    store().setInt("coins", 9);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(store().getInt("coins"), 9);
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(log_.count("blocker"), 1);
}

// The flush listener is where a copy of the folder is saved (the browser's IndexedDB): it hears
// of every write, and only of writes, so a failed or empty flush never replaces a good copy.
TEST_F(StoreTest, FlushListenerHearsOfEveryWriteAndOnlyOfWrites) {
    int writes = 0;
    store().setFlushListener([&] { ++writes; });
    store().setInt("coins", 1);
    EXPECT_TRUE(store().flush());
    // True here means nothing is left to save, not that a write took place; the count stays at 1
    // until coins changes.
    EXPECT_TRUE(store().flush());  // nothing changed: nothing written
    store().setInt("coins", 2);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(writes, 2);

    writeWhole(root_ / "blocker", "not a folder");
    store().setDataDirectory((root_ / "blocker" / "letterbloom").string());
    store().setInt("coins", 3);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(writes, 2);
}

TEST_F(StoreTest, DefaultFolderFollowsXdgDataHomeThenHome) {
    const char* const savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards the pointer
    // serves only to tell unset from empty.
    const std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(KeyValueStore::defaultDataDirectory(), "/data/xdg/letterbloom");
    // The XDG convention accepts absolute paths only, so a relative one falls back to the folder
    // under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(KeyValueStore::defaultDataDirectory(), std::string(std::getenv("HOME")) + "/.local/share/letterbloom");
    // The environment belongs to the whole process, so it is put back for later tests. The checks
    // above are EXPECT, not ASSERT, so a failed one still reaches this.
    if (savedXdg)
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace sprig
