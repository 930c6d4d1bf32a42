#pragma once
// The desktop stand-in for the game's activity class: its two static methods, opening web pages
// and the mail composer through the desktop's own handlers.
//
// Only web and store pages leave the game: "http://", "https://" and "market://" addresses with
// something after the scheme, no blanks and no control characters. Anything else (other schemes,
// "javascript:", "file:", an empty address) is refused with a log line. Store addresses go to the
// desktop as they are, for whatever store handler it has; a game that wants a web page on the
// desktop configures an https address. Mail goes to the address the game configures, never one
// taken from the call, with the text percent-encoded into the subject. Nothing runs through a shell.
#include <functional>
#include <string>

namespace sprig {

class PlatformBridge;

class DesktopPlatformSide {
public:
    // Opens a checked address; false when the desktop could not.
    using Opener = std::function<bool(const std::string& url)>;

    static constexpr const char* kClassName = "com/pebblewick/alphabet/Letterbloom";
    static constexpr const char* kStringArgVoid = "(Ljava/lang/String;)V";

    // `mailAddress` is where "sendMailUsingMailer" writes to; empty means mail is not offered.
    explicit DesktopPlatformSide(std::string mailAddress, Opener opener = openWithSdl);

    // Registers "openURL" and "sendMailUsingMailer". The registrations keep their own copies of
    // the address and opener, so this object need not outlive them.
    void registerWith(PlatformBridge& bridge) const;

    bool openURL(const std::string& address) const;
    bool sendMailUsingMailer(const std::string& text) const;

    static bool isOpenableAddress(const std::string& address);
    // Every byte but RFC 3986's unreserved characters (letters, digits, "-._~") as %XX.
    static std::string percentEncode(const std::string& text);
    static bool openWithSdl(const std::string& url);

private:
    std::string mailAddress_;
    Opener opener_;
};

}  // namespace sprig
