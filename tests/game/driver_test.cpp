// The scripted driver's parsing: script lines and the command line, including the mistakes
// that must stop a run with a clear message.
#include <gtest/gtest.h>

#include <sstream>

#include "driver/CommandLine.h"
#include "driver/Json.h"
#include "driver/Monkey.h"
#include "driver/Script.h"

using namespace driver;

namespace {

ParsedScript parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

TEST(ScriptTest, EveryCommandReadsItsArgumentsAndCommentsAreSkipped) {
    const ParsedScript script = parse(
        "# a tour\n"
        "\n"
        "wait 1.5\n"
        "frames 3\n"
        "  down 1 10 20  \n"
        "drag 1 2 3 4 0.5\n"
        "tilt 0.1 -0.2 -1\n"
        "screenshot out/first shot.png\n"
        "dump\n"
        "quit\n");
    ASSERT_FALSE(script.error) << script.error->message;
    ASSERT_EQ(script.commands.size(), 8u);
    EXPECT_DOUBLE_EQ(script.commands[0].seconds, 1.5);
    EXPECT_EQ(script.commands[1].frames, 3);
    EXPECT_EQ(script.commands[2].finger, 1);
    EXPECT_DOUBLE_EQ(script.commands[2].y, 20);
    EXPECT_EQ(script.commands[2].line, 5);
    EXPECT_DOUBLE_EQ(script.commands[3].x2, 3);
    EXPECT_DOUBLE_EQ(script.commands[4].z, -1);
    EXPECT_EQ(script.commands[5].path, "out/first shot.png");
    EXPECT_EQ(script.commands[7].kind, CommandKind::Quit);
}

TEST(ScriptTest, AMalformedLineStopsParsingWithItsNumber) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    const Case cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"wait", "wait SECONDS"},
        {"wait -1", "wait SECONDS"},
        {"wait 1s", "wait SECONDS"},
        {"wait nan", "wait SECONDS"},
        {"frames 2.5", "frames COUNT"},
        {"tap 10", "tap X Y"},
        {"tap 10 20 30", "tap X Y"},
        {"down 12 1 1", "down ID X Y"},
        {"down -1 1 1", "down ID X Y"},
        {"drag 1 2 3 4", "drag X1 Y1 X2 Y2 SECONDS"},
        {"tilt 1 2", "tilt X Y Z"},
        {"screenshot", "screenshot FILE"},
        {"dump now", "dump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedScript script = parse(std::string("wait 1\n# fine so far\n") + c.line + "\nquit\n");
        ASSERT_TRUE(script.error);
        EXPECT_EQ(script.error->line, 3);
        EXPECT_NE(script.error->message.find(c.fragment), std::string::npos) << script.error->message;
    }
}

TEST(CommandLineTest, OptionsAndTheirMistakes) {
    const char* good[] = {"letterbloom", "--replay", "s.txt", "--trace", "t.jsonl", "--headless", "--seed", "7",
                          "--window", "1024x768", "--start", "Ball", "--data-dir", "/tmp/d"};
    const ParsedOptions parsed = parseCommandLine(14, good);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.replayPath, "s.txt");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(*parsed.options.seed, 7u);
    EXPECT_EQ(parsed.options.windowWidth, 1024);
    EXPECT_EQ(parsed.options.windowHeight, 768);
    EXPECT_EQ(parsed.options.startClass, "Ball");

    const std::vector<std::vector<const char*>> bad = {
        {"letterbloom", "--seed"},          {"letterbloom", "--seed", "-4"},
        {"letterbloom", "--window", "960"}, {"letterbloom", "--window", "0x640"},
        {"letterbloom", "--monkey", "0"},   {"letterbloom", "--replay", "a", "--monkey", "5"},
        {"letterbloom", "--fly"},           {"letterbloom", "--replay"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[1]);
        EXPECT_NE(parseCommandLine(static_cast<int>(args.size()), args.data()).error, "");
    }
}

TEST(JsonTest, StringsAreEscapedAndNumbersStayShort) {
    EXPECT_EQ(jsonString("say \"hi\"\n\\\x01"), "\"say \\\"hi\\\"\\n\\\\\\u0001\"");
    EXPECT_EQ(jsonNumber(0.25), "0.25");
    EXPECT_EQ(jsonNumber(-0.0), "0");
    EXPECT_EQ(jsonNumber(1.0 / 0.0), "null");
    EXPECT_EQ(JsonObject().field("t", 1.5).field("ev", "scene").field("on", true).str(),
              "{\"t\":1.5,\"ev\":\"scene\",\"on\":true}");
}

TEST(MonkeyTest, TheSameSeedGivesTheSameRunAndEveryPointIsOnScreen) {
    const sprig::Rect visible(0, 25, 480, 270);
    const std::vector<Command> a = monkeyCommands(500, 9, visible);
    const std::vector<Command> b = monkeyCommands(500, 9, visible);
    ASSERT_EQ(a.size(), b.size());
    bool sawBackground = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].x, b[i].x);
        if (a[i].kind == CommandKind::Tap || a[i].kind == CommandKind::Drag) {
            EXPECT_TRUE(visible.containsPoint({static_cast<float>(a[i].x), static_cast<float>(a[i].y)}));
        }
        sawBackground |= a[i].kind == CommandKind::Background;
    }
    EXPECT_TRUE(sawBackground);
    EXPECT_NE(monkeyCommands(500, 10, visible)[0].x, a[0].x);
}

}  // namespace
