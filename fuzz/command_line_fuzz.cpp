// Any bytes as a command line, split into arguments at NUL bytes: the parser understands them or
// says why not, without a memory fault or undefined behaviour, and what it understood is in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/CommandLine.h"
#include "driver/PrintableText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"letterbloom"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (size > 0) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);

    const driver::ParsedOptions parsed = driver::parseCommandLine(static_cast<int>(words.size()), argv.data());
    if (!parsed.error.empty()) {
        (void)driver::printableText(parsed.error);
        return 0;
    }
    const driver::Options& o = parsed.options;
    if (o.windowWidth < 1 || o.windowHeight < 1 || o.windowWidth > 16384 || o.windowHeight > 16384) std::abort();
    if (o.monkeyEvents < 0 || (o.monkeyEvents > 0 && !o.replayPath.empty())) std::abort();
    return 0;
}
