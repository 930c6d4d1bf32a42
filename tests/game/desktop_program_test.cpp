// What the desktop program adds for people: the keyboard and window lines of a script, the
// options for playing, and where an installed or unpacked copy finds its resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "driver/CommandLine.h"
#include "driver/ResourceFolder.h"
#include "driver/Script.h"

using namespace driver;
namespace fs = std::filesystem;

namespace {

// Runs the desktop program's parsers and its resource lookup on small inputs made up in each test
// and compares what comes back. Script text goes through this helper, which wraps a string in a
// stream, while options are passed as literal argument arrays with their count. The folder tests
// share a fixture that builds a fresh tree for each test, where a folder is filled by putting
// letters.plist in it. In those tests the order in which folders are created matters, because each
// lookup sees only what exists by then.
ParsedScript parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

TEST(DesktopScriptTest, KeysAndResizesAreReadAndTheirMistakesNamed) {
    const ParsedScript script = parse("key Escape\nkey F11\nkey Left\nresize 320 240\n");
    ASSERT_FALSE(script.error) << script.error->message;
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(script.commands[0].kind, CommandKind::Key);
    EXPECT_EQ(script.commands[1].key, "F11");
    EXPECT_EQ(script.commands[3].kind, CommandKind::Resize);
    EXPECT_EQ(script.commands[3].width, 320);
    EXPECT_EQ(script.commands[3].height, 240);

    // Key names are matched with their case, and exactly one is taken. The good line put ahead
    // makes 2 the right line number, so a parser that always reported 1 would fail.
    for (const char* line : {"key", "key escape", "key Escape F11", "key Enter"}) {
        SCOPED_TRACE(line);
        const ParsedScript bad = parse(std::string("wait 1\n") + line + "\n");
        ASSERT_TRUE(bad.error);
        EXPECT_EQ(bad.error->line, 2);
        EXPECT_NE(bad.error->message.find("Escape, F11, Left, Right, Up, Down"), std::string::npos);
    }
    for (const char* line : {"resize", "resize 320", "resize 0 240", "resize 320.5 240", "resize 20000 240"}) {
        SCOPED_TRACE(line);
        const ParsedScript bad = parse(std::string(line) + "\n");
        ASSERT_TRUE(bad.error);
        EXPECT_NE(bad.error->message.find("resize WIDTH HEIGHT"), std::string::npos);
    }
}

TEST(DesktopCommandLineTest, ThePeoplesOptionsAndTheirDefaults) {
    const char* none[] = {"letterbloom"};
    const Options defaults = parseCommandLine(1, none).options;
    // An empty optional means that neither option was given, which a plain false could not tell
    // apart from --windowed.
    EXPECT_FALSE(defaults.fullscreen.has_value());
    EXPECT_FALSE(defaults.mute || defaults.verbose || defaults.version);

    const char* all[] = {"letterbloom", "--fullscreen", "--windowed", "--mute", "--verbose", "--version"};
    const ParsedOptions parsed = parseCommandLine(6, all);
    ASSERT_EQ(parsed.error, "");
    // An empty optional does not equal false, so this also proves that --windowed stored a value.
    EXPECT_EQ(parsed.options.fullscreen, false);  // the last word wins
    EXPECT_TRUE(parsed.options.mute && parsed.options.verbose && parsed.options.version);

    // People read the help from the top: their options come before the scripted ones.
    const std::string help = usageText();
    EXPECT_LT(help.find("--fullscreen"), help.find("--replay"));
    EXPECT_LT(help.find("--mute"), help.find("--headless"));
    EXPECT_EQ(std::string(versionText()).rfind("letterbloom ", 0), 0u);
}

class ResourceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("letterbloom_resources_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }

    // The stream is a temporary that closes at the end of its statement, so the file is on disk
    // before any lookup.
    std::string filled(const fs::path& folder) const {
        fs::create_directories(folder);
        std::ofstream(folder / "letters.plist") << "<plist/>";
        return folder.string();
    }
    std::string programFolder() const { return (root / "bin").string() + "/"; }

    fs::path root;
};

// Folders appear from the lowest rank to the highest, so each new one has to win over those
// already there.
TEST_F(ResourceFolderTest, BesideTheProgramThenTheSharedFolderThenTheOverrideThenTheBuild) {
    const std::string build = filled(root / "build");
    const std::string override = filled(root / "chosen");
    EXPECT_EQ(findResourceFolder({programFolder(), override, build}).folder, override);
    EXPECT_EQ(findResourceFolder({programFolder(), "", build}).folder, build);

    const std::string shared = filled(root / "share/letterbloom");
    // The shared folder lies outside bin, so the same place may be spelled in different ways;
    // canonical paths compare the place itself.
    EXPECT_EQ(fs::canonical(*findResourceFolder({programFolder(), override, build}).folder), fs::canonical(shared));

    const std::string beside = filled(root / "bin/Resources");
    EXPECT_EQ(findResourceFolder({programFolder(), override, build}).folder, beside);
}

TEST_F(ResourceFolderTest, AMissingOrEmptyFolderIsNamedInOneMessage) {
    const std::string build = filled(root / "build");
    fs::create_directories(root / "empty");
    // One folder exists but lacks letters.plist, the other does not exist; both must fail alike.
    for (const fs::path& chosen : {root / "empty", root / "nowhere"}) {
        SCOPED_TRACE(chosen.string());
        // The override names the folder the person meant: the build's copy does not stand in.
        const FoundResources found = findResourceFolder({programFolder(), chosen.string(), build});
        EXPECT_FALSE(found.folder);
        const std::string message = missingResourcesMessage(found);
        EXPECT_NE(message.find(chosen.string()), std::string::npos);
        EXPECT_NE(message.find("LETTERBLOOM_RESOURCES"), std::string::npos);
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
    fs::remove_all(root / "build");
    EXPECT_FALSE(findResourceFolder({programFolder(), "", build}).folder);
}

}  // namespace
