/*
 * Each string call the game makes through the PlatformBridge ends here as one URL handed to the
 * opener. A page address must pass isOpenableAddress first, while mail is built into a mailto: URL
 * that skips that test, since its scheme would be refused. Both calls report success only when an
 * opener is set and returns true, and the lambdas registered with the bridge drop that result. No
 * call changes the object, so their order does not matter.
 */
#include "engine/platform/DesktopPlatformSide.h"

#include <SDL.h>

#include <cctype>
#include <initializer_list>

#include "engine/base/Log.h"
#include "engine/platform/PlatformBridge.h"

namespace sprig {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Spaces and control characters have no place in an address, and could split it downstream.
bool hasBlankOrControl(const std::string& text) {
    // Read as unsigned, the bytes of UTF-8 letters (0x80 and up) pass; where char is signed they
    // would be negative and count as blanks.
    for (const unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return true;
    return false;
}

// A scheme we open, followed by something to open.
bool hasOpenableScheme(const std::string& address) {
    for (const std::string scheme : {"http://", "https://", "market://"}) {
        if (!startsWithNoCase(address, scheme)) continue;
        const size_t host = scheme.size();
        return host < address.size() && address[host] != '/' && address[host] != '?' && address[host] != '#';
    }
    return false;
}

// The address as one printable log line.
std::string printable(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // High half first: a line feed (0x0A) comes out as \x0A and cannot start a new log
            // line.
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

DesktopPlatformSide::DesktopPlatformSide(std::string mailAddress, Opener opener)
    : mailAddress_(std::move(mailAddress)), opener_(std::move(opener)) {}

void DesktopPlatformSide::registerWith(PlatformBridge& bridge) const {
    const DesktopPlatformSide side = *this;
    bridge.registerStaticMethod(kClassName, "openURL", kStringArgVoid,
                                [side](const std::string& arg) { side.openURL(arg); });
    bridge.registerStaticMethod(kClassName, "sendMailUsingMailer", kStringArgVoid,
                                [side](const std::string& arg) { side.sendMailUsingMailer(arg); });
}

bool DesktopPlatformSide::isOpenableAddress(const std::string& address) {
    return !hasBlankOrControl(address) && hasOpenableScheme(address);
}

bool DesktopPlatformSide::openURL(const std::string& address) const {
    if (!isOpenableAddress(address)) {
        log("platform: refused to open \"%s\": only http, https and market addresses are opened",
            printable(address).c_str());
        return false;
    }
    // Calling an empty std::function throws, so a missing opener is tested first and counts as a
    // failure.
    return opener_ && opener_(address);
}

bool DesktopPlatformSide::sendMailUsingMailer(const std::string& text) const {
    const size_t at = mailAddress_.find('@');
    // Text is needed on both sides of the first '@': "a@" gives at 1 and size 2 and is refused, as
    // is an empty address.
    if (at == std::string::npos || at == 0 || at + 1 == mailAddress_.size()) {
        log("platform: no mail address configured; mail is not sent");
        return false;
    }
    // The halves are encoded apart because percentEncode would turn the '@' between them into %40.
    // In the subject, "a&b" becomes "a%26b", so the text cannot add a further mail field.
    const std::string url = "mailto:" + percentEncode(mailAddress_.substr(0, at)) + "@" +
                            percentEncode(mailAddress_.substr(at + 1)) + "?subject=" + percentEncode(text);
    return opener_ && opener_(url);
}

std::string DesktopPlatformSide::percentEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xf];
        }
    }
    return out;
}

bool DesktopPlatformSide::openWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log("platform: the desktop could not open \"%s\" (%s)", url.c_str(), SDL_GetError());
    return false;
}

}  // namespace sprig
