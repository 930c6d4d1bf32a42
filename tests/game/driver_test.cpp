// The scripted driver's parsing: script lines and the command line, including the mistakes
// that must stop a run with a clear message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "driver/CommandLine.h"
#include "driver/Json.h"
#include "driver/Monkey.h"
#include "driver/PrintableText.h"
#include "driver/Script.h"
#include "driver/ScriptFile.h"

using namespace driver;

namespace {

// Gives the driver's parsers and generators fixed input and checks the exact values, messages or
// limits that come out. Script text reaches the parser through this helper as a stream, while the
// script file tests write real files to a temporary folder. Tables of bad input hold one mistake
// per row, so a failure points at a single rule. The monkey tests draw commands one at a time and
// rely on the seed to repeat a run.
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
    // Comments and blank lines count towards line numbers though they yield no command: the
    // comment is 1, the blank 2, wait 3, frames 4 and this one 5.
    EXPECT_EQ(script.commands[2].line, 5);
    EXPECT_DOUBLE_EQ(script.commands[3].x2, 3);
    EXPECT_DOUBLE_EQ(script.commands[4].z, -1);
    // The path holds a space, so the rest of the line is taken as one argument instead of being
    // split.
    EXPECT_EQ(script.commands[5].path, "out/first shot.png");
    EXPECT_EQ(script.commands[7].kind, CommandKind::Quit);
}

TEST(ScriptTest, AMalformedLineStopsParsingWithItsNumber) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    // The numbers probe different limits: 1e300 fits a double but is far out of range, 1e999 does
    // not even fit, and 86400.5 and 5184001 lie just past the longest wait. The fragment is the
    // usage text that the message must quote.
    const Case cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"wait", "wait SECONDS"},
        {"wait -1", "wait SECONDS"},
        {"wait 1s", "wait SECONDS"},
        {"wait nan", "wait SECONDS"},
        {"wait inf", "wait SECONDS"},
        {"wait 1e300", "wait SECONDS"},
        {"wait 1e999", "wait SECONDS"},
        {"wait 86400.5", "wait SECONDS"},
        {"frames 5184001", "frames COUNT"},
        {"drag 1 2 3 4 86401", "drag X1 Y1 X2 Y2 SECONDS"},
        {"tap 1 -inf", "tap X Y"},
        {"tap 1e300 1", "tap X Y"},
        {"tilt 0 0 -2e9", "tilt X Y Z"},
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

TEST(ScriptTest, ADayIsTheLongestWait) {
    // Both limits are the same day: 86400 seconds at 60 frames each make 5184000 frames. The limit
    // itself is still accepted.
    const ParsedScript script = parse("wait 86400\nframes 5184000\ndrag 1 2 3 4 86400\n");
    ASSERT_FALSE(script.error) << script.error->message;
    EXPECT_EQ(script.commands[1].frames, 5184000);
}

TEST(ScriptFileTest, AFolderAnUnreadableFileAndABadLineAreRefusedInPrintableText) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lb-script-file-test";
    std::filesystem::create_directories(dir);
    // The file's name and its second line both hold raw control bytes, since the message quotes
    // both.
    const std::string bad = (dir / "bad\x1b.txt").string();
    std::ofstream(bad) << "wait 1\n\x1b[31mred\xff 1\n";
    const std::string good = (dir / "good.txt").string();
    std::ofstream(good) << "wait 1\ntap 1 2\n";

    std::vector<Command> commands;
    std::string problem;
    EXPECT_TRUE(loadScriptFile(good, commands, problem)) << problem;
    EXPECT_EQ(commands.size(), 2u);

    EXPECT_FALSE(loadScriptFile(dir.string(), commands, problem));
    EXPECT_NE(problem.find("is a folder"), std::string::npos) << problem;
    EXPECT_FALSE(loadScriptFile((dir / "missing.txt").string(), commands, problem));
    EXPECT_NE(problem.find("cannot read the script"), std::string::npos) << problem;
    EXPECT_FALSE(loadScriptFile(bad, commands, problem));
    // The doubled backslashes stand for single ones: the message must hold the visible characters
    // \x1b, not the escape byte, which a terminal would act on.
    EXPECT_NE(problem.find("bad\\x1b.txt:2: unknown command \"\\x1b[31mred\\xff\""), std::string::npos) << problem;
    std::filesystem::remove_all(dir);
}

TEST(PrintableTextTest, ControlAndHighBytesAreEscapedAndLongTextIsCut) {
    EXPECT_EQ(printableText("tap 1 2"), "tap 1 2");
    // The length is given because the text holds a zero byte, which would otherwise end it after
    // the first letter. A backslash is escaped too, so that text which already looks like an
    // escape cannot be confused with a real one.
    EXPECT_EQ(printableText(std::string("a\0b\\c\n\x7f\xc3\xa9", 9)), "a\\x00b\\x5cc\\x0a\\x7f\\xc3\\xa9");
    // The limit counts the characters kept, and the dots come on top: 8 of 500 remain, 11
    // characters in all.
    EXPECT_EQ(printableText(std::string(500, 'x'), 8), "xxxxxxxx...");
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
    EXPECT_FALSE(parsed.options.noDraw);
    // Here --no-draw is accepted because a monkey run goes with it; alone, it is among the refused
    // lines below.
    const char* logicOnly[] = {"letterbloom", "--no-draw", "--monkey", "9"};
    EXPECT_TRUE(parseCommandLine(4, logicOnly).options.noDraw);

    const std::vector<std::vector<const char*>> bad = {
        {"letterbloom", "--seed"},          {"letterbloom", "--seed", "-4"},
        {"letterbloom", "--window", "960"}, {"letterbloom", "--window", "0x640"},
        {"letterbloom", "--monkey", "0"},   {"letterbloom", "--replay", "a", "--monkey", "5"},
        {"letterbloom", "--fly"},           {"letterbloom", "--replay"},
        {"letterbloom", "--no-draw"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[1]);
        // The rows have no closing null pointer, so the count is the parser's only bound when an
        // option's value is missing at the end.
        EXPECT_NE(parseCommandLine(static_cast<int>(args.size()), args.data()).error, "");
    }
}

TEST(JsonTest, StringsAreEscapedAndNumbersStayShort) {
    EXPECT_EQ(jsonString("say \"hi\"\n\\\x01"), "\"say \\\"hi\\\"\\n\\\\\\u0001\"");
    EXPECT_EQ(jsonNumber(0.25), "0.25");
    EXPECT_EQ(jsonNumber(-0.0), "0");
    // The division gives infinity, which JSON cannot write as a number.
    EXPECT_EQ(jsonNumber(1.0 / 0.0), "null");
    EXPECT_EQ(JsonObject().field("t", 1.5).field("ev", "scene").field("on", true).str(),
              "{\"t\":1.5,\"ev\":\"scene\",\"on\":true}");
}

// Draws until the monkey returns nothing. The count is in events, and an event can take several
// commands, so the list may be longer than the count.
std::vector<Command> monkeyCommands(long count, std::uint64_t seed, sprig::Rect visible) {
    Monkey monkey(count, seed, visible);
    std::vector<Command> commands;
    while (const std::optional<Command> c = monkey.next()) commands.push_back(*c);
    return commands;
}

TEST(MonkeyTest, TheSameSeedGivesTheSameRunAndEveryPointIsOnScreen) {
    // The area starts at y 25, so points chosen as if it began at zero could fall below it and
    // fail.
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
    // Guards against a generator that ignores its seed, which would pass all the comparisons
    // above.
    EXPECT_NE(monkeyCommands(500, 10, visible)[0].x, a[0].x);
}

TEST(MonkeyTest, AnyCountStartsAtOnceAndEveryEventEndsInAPause) {
    // With the largest count a long can hold, a monkey that prepared its whole run in advance
    // could never finish starting.
    Monkey endless(std::numeric_limits<long>::max(), 3, sprig::Rect(0, 0, 480, 320));
    for (int event = 0; event < 1000; ++event) {
        std::optional<Command> c = endless.next();
        // Skips to the pause that closes the event, which must be its fifth command at the latest.
        // If the run ended early, the loop stops on the empty value and the next check fails.
        for (int step = 0; c && c->kind != CommandKind::Frames && step < 4; ++step) c = endless.next();
        ASSERT_TRUE(c);
        ASSERT_EQ(c->kind, CommandKind::Frames);
        EXPECT_GE(c->frames, 1);
        EXPECT_LE(c->frames, 20);
    }
    const std::vector<Command> one = monkeyCommands(1, 3, sprig::Rect(0, 0, 480, 320));
    // Even a single event gives at least one action and then its pause.
    EXPECT_GE(one.size(), 2u);
    EXPECT_EQ(one.back().kind, CommandKind::Frames);
}

}  // namespace
