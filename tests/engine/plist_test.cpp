/*
 * Checks how property list XML becomes a tree of Value objects, and how geometry strings inside
 * such files become points, sizes and rectangles. The fixture points FileUtils at a folder of
 * sample files and captures the log, so a test reads a file with readPlist, or passes text to
 * parsePlist, and then looks at both the value and the log lines. Bad input is expected to cost a
 * null value or a dropped entry and one log line. The geometry functions have no log check: they
 * answer bad text with zeros.
 */
#include <gtest/gtest.h>

#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "engine/scene/Director.h"
#include "base_log_capture.h"

namespace sprig {
namespace {

class PlistTest : public ::testing::Test {
protected:
    // Sets the root after the reset, so the bare file names in the tests are looked up in the
    // plist fixture folder.
    void SetUp() override {
        Director::reset();
        FileUtils::getInstance().setResourceRoot(LB_TEST_FIXTURES "/plist");
    }
    // GoogleTest builds a new fixture object for each test, so no lines carry over from one test
    // to the next.
    testing::LogCapture log_;
};

TEST_F(PlistTest, ReadsEveryKindOfValueFromASheet) {
    // Types are checked beside values because the accessors convert: asString() on an integer, for
    // example, gives its digits. Dates and data come back as their text, not decoded. An empty
    // string stays a string, while a missing key gives null.
    const Value sheet = readPlist("good_sheet.plist");
    EXPECT_TRUE(log_.lines.empty());

    const Value& apple = sheet["frames"]["apple.png"];
    EXPECT_EQ(apple["frame"].asString(), "{{2,4},{120,96}}");
    EXPECT_EQ(apple["rotated"].type(), Value::Type::Bool);
    EXPECT_TRUE(apple["rotated"].asBool());

    const Value& meta = sheet["metadata"];
    EXPECT_EQ(meta["format"].type(), Value::Type::Integer);
    EXPECT_EQ(meta["format"].asInt(), 2);
    EXPECT_EQ(meta["scale"].type(), Value::Type::Real);
    EXPECT_DOUBLE_EQ(meta["scale"].asDouble(), 3.5);
    EXPECT_EQ(meta["premultiplied"].type(), Value::Type::Bool);
    EXPECT_FALSE(meta["premultiplied"].asBool());
    EXPECT_EQ(meta["created"].asString(), "2013-05-01T10:00:00Z");
    EXPECT_EQ(meta["thumbnail"].asString(), "AAECAwQ=");
    EXPECT_EQ(meta["title"].asString(), "Fish & Chips <3");
    EXPECT_EQ(meta["empty"].type(), Value::Type::String);
    EXPECT_EQ(meta["empty"].asString(), "");
    EXPECT_TRUE(meta["absent"].isNull());
}

TEST_F(PlistTest, ArrayRootKeepsOrderAndSkipsUnknownElements) {
    const Value letters = readPlist("good_array.plist");
    // The skipped element leaves no gap: three entries remain, with "C" at index 2, and the log
    // names what was left out.
    ASSERT_EQ(letters.asArray().size(), 3u);
    EXPECT_EQ(letters[0].asString(), "A");
    EXPECT_EQ(letters[2].asString(), "C");
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(log_.count("unknownThing"), 1);
}

// Each broken file gives a null value and exactly one log line that names it.
TEST_F(PlistTest, UnreadableFilesGiveNullAndOneLogLine) {
    for (const char* file : {"truncated.plist", "not_xml.plist", "wrong_root.plist", "empty.plist",
                             "garbage.plist", "no_such_file.plist"}) {
        SCOPED_TRACE(file);
        // Cleared for each file, so a line from one can't be counted for the next.
        log_.lines.clear();
        EXPECT_TRUE(readPlist(file).isNull());
        ASSERT_EQ(log_.lines.size(), 1u);
        EXPECT_EQ(log_.count(file), 1);
    }
}

TEST_F(PlistTest, BadEntriesAreDroppedAndTheRestKept) {
    const Value dict = readPlist("key_without_value.plist");
    // Only the key without a value is lost. Its one log line must name both the file and the key,
    // as both counts below refer to that same line.
    ASSERT_EQ(dict.asDict().size(), 1u);
    EXPECT_EQ(dict["kept"].asString(), "yes");
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(log_.count("key_without_value.plist"), 1);
    EXPECT_EQ(log_.count("\"lonely\" has no value"), 1);
}

TEST_F(PlistTest, NestingBeyondTheBoundIsCutOff) {
    const Value dict = readPlist("nested_too_deep.plist");
    EXPECT_EQ(dict["shallow"].asInt(), 1);
    int levels = 0;
    // Follows the first element of each array down until something that isn't an array turns up,
    // which is where the parser stopped keeping levels.
    for (const Value* v = &dict["deep"]; v->type() == Value::Type::Array; v = &(*v)[0]) ++levels;
    EXPECT_EQ(levels, kPlistMaxDepth - 1);  // the root dictionary is the first level
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(log_.count("nested deeper"), 1);
}

TEST_F(PlistTest, HostileNestingDoesNotExhaustTheStack) {
    std::string xml = "<plist><dict><key>k</key>";
    // The arrays are never closed, so the text is broken as well as deep. The result is null, with
    // one log line carrying the name passed to parsePlist.
    for (int i = 0; i < 200000; ++i) xml += "<array>";
    EXPECT_TRUE(parsePlist(xml, "hostile").isNull());
    EXPECT_EQ(log_.count("hostile"), 1);
}

// Values are read back as narrower integers than a file may hold: they saturate instead of wrapping.
TEST_F(PlistTest, NumbersBeyondTheIntegerRangeSaturate) {
    const Value dict = readPlist("huge_numbers.plist");
    EXPECT_TRUE(log_.lines.empty());
    const struct {
        const char* key;
        int asInt;
        const char* asString;
    } cases[] = {
        {"int64max", INT32_MAX, "9223372036854775807"},   {"int64min", INT32_MIN, "-9223372036854775808"},
        {"beyondInt", INT32_MAX, "3000000000"},           {"belowInt", INT32_MIN, "-3000000000"},
        {"hugeText", INT32_MAX, "99999999999999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Only the narrow reading saturates; the text keeps every digit. 3000000000 reads as
        // INT32_MAX through asInt() but as "3000000000" through asString(), and even a number too
        // large for 64 bits keeps its digits.
        EXPECT_EQ(dict[c.key].asInt(), c.asInt);
        EXPECT_EQ(dict[c.key].asString(), c.asString);
    }
    EXPECT_EQ(dict["hugeReal"].asInt(), INT32_MAX);
    EXPECT_DOUBLE_EQ(dict["hugeReal"].asDouble(), 1e300);
}

TEST_F(PlistTest, BareContainerWithoutPlistWrapperIsAccepted) {
    const Value dict = parsePlist("<dict><key>n</key><integer>-7</integer></dict>", "bare");
    EXPECT_EQ(dict["n"].asInt(), -7);
    EXPECT_TRUE(log_.lines.empty());
}

TEST(PlistGeometryStrings, ParseOrGiveZeros) {
    EXPECT_EQ(pointFromString("{3,-4.5}"), Vec2(3, -4.5f));
    EXPECT_EQ(pointFromString(" { 3 , 4 } "), Vec2(3, 4));
    EXPECT_EQ(sizeFromString("{120,96}"), Size(120, 96));
    EXPECT_EQ(rectFromString("{{2,4},{120,96}}"), Rect(2, 4, 120, 96));
    EXPECT_EQ(rectFromString("{{2, 4}, {120, 96}}"), Rect(2, 4, 120, 96));

    // The whole string has to match: missing braces, trailing text, a rectangle in place of a pair
    // and "nan" are all refused. The zeros look the same as those from a valid "{0,0}", so a
    // caller can't tell the two apart.
    for (const char* bad : {"", "{}", "{1}", "{1,2", "1,2", "{1,2}x", "{a,b}", "{nan,1}", "{{1,2},{3,4}}"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(pointFromString(bad), Vec2::ZERO);
        EXPECT_EQ(sizeFromString(bad), Size::ZERO);
    }
    // Both pairs must be complete and separated by a comma. One good pair is not kept: the whole
    // rectangle becomes zero.
    for (const char* bad : {"", "{1,2}", "{{1,2},{3,4}", "{{1,2},{3}}", "{{1,2}{3,4}}", "{{1,2},{3,4}} tail"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(rectFromString(bad), Rect::ZERO);
    }
}

}  // namespace
}  // namespace sprig
