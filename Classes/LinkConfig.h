#pragma once
// The addresses the grown-ups area hands to the platform side. They live in "links.plist" in the
// resource folder, one string per key, so that changing an address needs no new build of the code.
#include <string>

namespace links {
extern const char* const kAppStorePage;           // this app's store page ("Rate the app")
extern const char* const kFacebookPage;           // the maker's pages
extern const char* const kTwitterPage;
extern const char* const kCompanionAppStorePage;  // the companion app behind the home icon
extern const char* const kMailAddress;            // where the platform side addresses e-mail
}  // namespace links

// The address under `key`. A missing or broken file, a missing key or a value that is not a
// non-empty string gives "" and a log line: the link then does nothing.
std::string configuredLink(const std::string& key);
