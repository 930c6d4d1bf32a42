#include "engine/render/ImagePrefetch.h"

#include <algorithm>
#include <system_error>

#include "engine/render/PngFile.h"

namespace sprig {

namespace {
// A few threads are enough: the first screen's pictures are one large background and a
// handful of small ones, and the rest of the machine is busy opening the window.
constexpr unsigned kMostThreads = 3;
}  // namespace

ImagePrefetch& ImagePrefetch::getInstance() {
    static ImagePrefetch prefetch;
    return prefetch;
}

ImagePrefetch::~ImagePrefetch() { reset(); }

void ImagePrefetch::start(const std::vector<std::string>& fullPaths, float textureScale) {
    reset();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        scale_ = textureScale;
        for (const std::string& path : fullPaths) {
            pictures_.push_back(std::make_unique<Picture>());
            pictures_.back()->path = path;
        }
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>({fullPaths.size(), cores, kMostThreads});
    for (std::size_t i = 0; i < count; ++i) {
        try {
            threads_.emplace_back(&ImagePrefetch::work, this);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the callers read what none prepares
        }
    }
    if (threads_.empty()) reset();
}

void ImagePrefetch::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (next_ < pictures_.size()) {
        Picture& picture = *pictures_[next_++];
        if (picture.path.empty()) continue;  // asked for before any thread began it
        const std::string path = picture.path;
        const float scale = scale_;
        lock.unlock();
        std::string error;  // told again by the reader that asks for it
        const bool ok = preparePicture(path, scale, kLargestImageSide, picture.image, error);
        lock.lock();
        picture.ok = ok;
        picture.done = true;
        finished_.notify_all();
    }
}

std::optional<PreparedImage> ImagePrefetch::take(const std::string& fullPath, float textureScale, int largestSide) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto found = std::find_if(pictures_.begin(), pictures_.end(),
                                    [&](const std::unique_ptr<Picture>& p) { return p->path == fullPath; });
    if (found == pictures_.end()) return std::nullopt;
    Picture& picture = **found;
    const bool begun = static_cast<std::size_t>(found - pictures_.begin()) < next_;
    // Handed out once; a thread that comes to it later passes it by.
    picture.path.clear();
    if (textureScale != scale_) return std::nullopt;
    PreparedImage image;
    bool ok;
    if (begun) {
        finished_.wait(lock, [&] { return picture.done; });
        image = std::move(picture.image);
        picture.image = PreparedImage();
        ok = picture.ok;
    } else {
        // Asked for before any thread began it: this thread is as near as any.
        lock.unlock();
        std::string error;  // told again by the caller, which reads the file itself
        ok = preparePicture(fullPath, textureScale, kLargestImageSide, image, error);
    }
    if (!ok || image.width > largestSide || image.height > largestSide) return std::nullopt;
    return image;
}

void ImagePrefetch::reset() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        next_ = pictures_.size();  // the threads finish the picture in hand and stop
    }
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    const std::lock_guard<std::mutex> lock(mutex_);
    pictures_.clear();
    next_ = 0;
}

}  // namespace sprig
