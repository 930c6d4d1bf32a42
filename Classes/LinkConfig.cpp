/*
 * Looks up one address by key in the links file, reading the file anew on each call.
 */
#include "LinkConfig.h"

#include "engine/base/Log.h"
#include "engine/data/Plist.h"

namespace links {
const char* const kAppStorePage = "appStorePage";
const char* const kFacebookPage = "facebookPage";
const char* const kTwitterPage = "twitterPage";
const char* const kCompanionAppStorePage = "companionAppStorePage";
const char* const kMailAddress = "mailAddress";
}  // namespace links

namespace {
const char* const kLinksFile = "links.plist";
}  // namespace

std::string configuredLink(const std::string& key) {
    const sprig::Value value = sprig::readPlist(kLinksFile)[key];
    // The type is tested first, so asString() is asked only of a string here; the one test covers
    // a wrong type and an empty text.
    if (value.type() != sprig::Value::Type::String || value.asString().empty()) {
        sprig::log("%s has no address under \"%s\": the link does nothing", kLinksFile, key.c_str());
        return {};
    }
    return value.asString();
}
