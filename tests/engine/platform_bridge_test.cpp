/*
 * Checks the path of a platform call: a look-up by class name, method name and signature fills a
 * PlatformMethodInfo, and calling through that tells the listener first and then runs the
 * registered function. The desktop side supplies two such functions, one that opens addresses and
 * one that turns a text into a mailto address. Both end in an opener passed in from outside, which
 * here records addresses instead of launching anything. The bridge is a shared instance, so its
 * registrations are cleared around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/DesktopPlatformSide.h"
#include "engine/platform/PlatformBridge.h"
#include "base_log_capture.h"

namespace sprig {
namespace {

const char* const kClass = DesktopPlatformSide::kClassName;
const char* const kSig = DesktopPlatformSide::kStringArgVoid;

// Functions and listeners registered by the tests capture locals of the test body by reference.
// Those locals are gone once the body returns, so the bridge is emptied in TearDown before
// anything else could call them.
class PlatformBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformBridge::reset(); }
    void TearDown() override { PlatformBridge::reset(); }

    static PlatformBridge& bridge() { return PlatformBridge::getInstance(); }
    // A desktop side whose opener writes down what it was given.
    DesktopPlatformSide recordingSide(const std::string& mailAddress = "parents@example.org") {
        // The opener captures the fixture, so neither the side nor functions registered from it
        // may be called after the test ends. Its true result is what openURL and
        // sendMailUsingMailer report as success.
        return DesktopPlatformSide(mailAddress, [this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }

    // Captures for the whole test, so counts add up over all the calls made in it.
    testing::LogCapture log_;
    std::vector<std::string> opened_;
};

TEST_F(PlatformBridgeTest, ALookUpFindsOnlyTheExactClassNameAndSignature) {
    std::vector<std::string> received;
    bridge().registerStaticMethod(kClass, "openURL", kSig, [&](const std::string& arg) { received.push_back(arg); });

    PlatformMethodInfo info;
    // Each of the three look-ups differs from the registration in one part only: the method, the
    // class, then the signature.
    EXPECT_FALSE(bridge().getStaticMethodInfo(info, kClass, "sendMailUsingMailer", kSig));
    EXPECT_FALSE(bridge().getStaticMethodInfo(info, "com/example/Other", "openURL", kSig));
    EXPECT_FALSE(bridge().getStaticMethodInfo(info, kClass, "openURL", "()V"));
    info.callStaticVoidMethod("x");  // an info no look-up filled does nothing
    EXPECT_TRUE(received.empty());

    ASSERT_TRUE(bridge().getStaticMethodInfo(info, kClass, "openURL", kSig));
    EXPECT_EQ(info.methodName, "openURL");
    info.callStaticVoidMethod("https://example.org/");
    EXPECT_EQ(received, std::vector<std::string>{"https://example.org/"});

    PlatformBridge::reset();
    // A fresh info, so that nothing left from the successful look-up above can play a part.
    PlatformMethodInfo afterReset;
    EXPECT_FALSE(bridge().getStaticMethodInfo(afterReset, kClass, "openURL", kSig));
}

TEST_F(PlatformBridgeTest, TheListenerHearsEachCallBeforeTheMethodRuns) {
    std::vector<std::string> order;
    bridge().registerStaticMethod(kClass, "sendMailUsingMailer", kSig,
                                  [&](const std::string& arg) { order.push_back("method " + arg); });
    PlatformMethodInfo info;
    ASSERT_TRUE(bridge().getStaticMethodInfo(info, kClass, "sendMailUsingMailer", kSig));
    // Set after the look-up and still heard, so the listener is consulted when the call is made
    // and is not fixed when the info is filled.
    bridge().setCallListener(
        [&](const std::string& method, const std::string& arg) { order.push_back("heard " + method + " " + arg); });
    info.callStaticVoidMethod("123456789");
    EXPECT_EQ(order, (std::vector<std::string>{"heard sendMailUsingMailer 123456789", "method 123456789"}));
}

TEST_F(PlatformBridgeTest, OnlyWebAndStoreAddressesAreOpened) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/letterbloom", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c#d", true},
        {"market://details?id=org.example.letterbloom", true},
        {"", false},
        {"http://x\n", false},
        {"http://x\r\nHost: y", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"market://", false},
        {"javascript:alert(1)", false},
        {"JavaScript://example.org/%0Aalert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/", false},
        {"example.org", false},
        {"-https://example.org", false},
        {"httpsx://example.org", false},
    };
    const DesktopPlatformSide side = recordingSide();
    int refused = 0;
    for (const auto& [address, opens] : cases) {
        opened_.clear();
        EXPECT_EQ(side.openURL(address), opens) << address;
        // An accepted address reaches the opener once and unchanged, with its capitals kept; a
        // refused one does not reach it.
        EXPECT_EQ(opened_, opens ? std::vector<std::string>{address} : std::vector<std::string>{}) << address;
        if (!opens) ++refused;
    }
    EXPECT_EQ(log_.count("refused to open"), refused);
    // Together with the count above, this shows one line for each of the 16 refusals and none for
    // the 4 addresses that open.
    EXPECT_EQ(static_cast<int>(log_.lines.size()), refused);
    EXPECT_EQ(log_.count("\"http://x\\x0A\""), 1);  // one line, control character shown
}

TEST_F(PlatformBridgeTest, MailGoesToTheConfiguredAddressWithTheTextEncoded) {
    const DesktopPlatformSide side = recordingSide("hello+kids@example.org");
    EXPECT_TRUE(side.sendMailUsingMailer("123456789"));
    // The text holds characters with a meaning in a mailto address. Encoded, & becomes %26 and ?
    // becomes %3F, so the whole text stays inside the subject and cannot add a cc field.
    EXPECT_TRUE(side.sendMailUsingMailer("to: other@example.org&cc=x?\n"));
    EXPECT_EQ(opened_, (std::vector<std::string>{
                           "mailto:hello%2Bkids@example.org?subject=123456789",
                           "mailto:hello%2Bkids@example.org?subject=to%3A%20other%40example.org%26cc%3Dx%3F%0A"}));

    // Nothing at all, no @ sign, nothing before it, and nothing after it: each gives false and one
    // log line, without calling the opener.
    for (const std::string unusable : {"", "nobody", "@example.org", "parents@"}) {
        opened_.clear();
        EXPECT_FALSE(recordingSide(unusable).sendMailUsingMailer("123456789")) << unusable;
        EXPECT_TRUE(opened_.empty()) << unusable;
    }
    EXPECT_EQ(log_.count("no mail address configured"), 4);
}

TEST_F(PlatformBridgeTest, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
    // The length is given for the text with a zero byte, since a string built from the bare
    // literal would stop after the a. The bytes above 0x7F must come out as two hex digits each,
    // as \xff does with %FF.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"100%", "100%25"},
        {"?&=#/:@+", "%3F%26%3D%23%2F%3A%40%2B"},
        {"\xc3\xa9t\xc3\xa9", "%C3%A9t%C3%A9"},  // UTF-8, byte by byte
        {std::string("a\0b", 3), "a%00b"},
        {"\x7f\xff", "%7F%FF"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(DesktopPlatformSide::percentEncode(text), encoded) << text;
}

TEST_F(PlatformBridgeTest, TheDesktopSideServesBothMethodsThroughTheBridge) {
    {
        const DesktopPlatformSide side = recordingSide();
        side.registerWith(bridge());
    }  // the registrations keep what they need
    std::vector<std::string> heard;
    bridge().setCallListener([&](const std::string& method, const std::string& arg) { heard.push_back(method + " " + arg); });

    for (const char* method : {"openURL", "sendMailUsingMailer"}) {
        PlatformMethodInfo info;
        ASSERT_TRUE(bridge().getStaticMethodInfo(info, kClass, method, kSig)) << method;
        // Each method is called twice through one info, so a filled info can be used again. For
        // openURL the first address is one the desktop side refuses.
        info.callStaticVoidMethod(std::string(method) == "openURL" ? "file:///etc/passwd" : "123456789");
        info.callStaticVoidMethod(std::string(method) == "openURL" ? "https://example.org/" : "hi there");
    }
    // The listener hears four calls although only three addresses are opened: it runs before the
    // address is checked, so the refused file address appears here and not in opened_.
    EXPECT_EQ(heard, (std::vector<std::string>{"openURL file:///etc/passwd", "openURL https://example.org/",
                                               "sendMailUsingMailer 123456789", "sendMailUsingMailer hi there"}));
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.org/", "mailto:parents@example.org?subject=123456789",
                                                 "mailto:parents@example.org?subject=hi%20there"}));
}

}  // namespace
}  // namespace sprig
