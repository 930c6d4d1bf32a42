#pragma once
// Pictures prepared on other threads before they are first asked for: a launch decodes the
// first screen's pictures while the window and the GL context, which hold the main thread, open.
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PreparedImage.h"

namespace sprig {

class ImagePrefetch {
public:
    static ImagePrefetch& getInstance();
    ~ImagePrefetch();

    // Starts preparing the pictures (full paths), in the order given, for a screen that shrinks
    // pictures by `textureScale`. What an earlier start prepared and nobody took is let go.
    void start(const std::vector<std::string>& fullPaths, float textureScale);
    // The picture asked for at this path, waiting for it while it is under way, or made now
    // when no thread has begun it; each is handed out once. Nothing when it was not asked for,
    // was asked for at another scale, is larger than `largestSide` or cannot be read: the
    // caller then reads the file itself and tells why.
    std::optional<PreparedImage> take(const std::string& fullPath, float textureScale, int largestSide);
    // Waits for the threads and lets go of everything they prepared.
    void reset();

private:
    struct Picture {
        std::string path;
        bool done = false;
        bool ok = false;
        PreparedImage image;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::unique_ptr<Picture>> pictures_;
    std::size_t next_ = 0;  // the first picture no thread has begun
    float scale_ = 1;
    std::vector<std::thread> threads_;
};

}  // namespace sprig
