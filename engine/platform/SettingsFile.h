#pragma once
// The text of the settings file: the store's values as XML, and back.
// Reading never gives up on a damaged text: every entry that is still whole is read, and the ones
// that are not are named, so that a file cut short or hit by a bad byte loses only what it must.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace sprig {

struct SettingsText {
    std::map<std::string, Value> values;  // every entry that could be read
    std::vector<std::string> dropped;     // each entry that could not be, named for a log line
    std::string damage;                   // why the text is not a whole settings file; empty when it is
};

std::string writeSettingsText(const std::map<std::string, Value>& values);
SettingsText readSettingsText(const std::string& text);

}  // namespace sprig
