#pragma once
// A folder of this fuzzing process's own, for targets whose input must arrive as a file: the
// loaders under test open their files themselves.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzing {

// In memory where the machine has /dev/shm: every input is written once. Removed at exit; the
// name is never destroyed, so that it is still there when the exit handler runs.
inline const std::string& scratchFolder() {
    static const std::string& folder = *[] {
        const char* const tmp = std::getenv("TMPDIR");
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : (tmp ? tmp : "/tmp");
        const std::filesystem::path path = base / ("letterbloom-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return new std::string(path.string());
    }();
    return folder;
}

inline std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzzing
