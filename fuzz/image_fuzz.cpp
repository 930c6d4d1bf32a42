// Any bytes as a picture file, taken the two ways the engine takes pictures: through the texture
// cache as a headless run does (the header alone), and decoded as a run with a GL does. Neither
// may fault, and neither may take a picture larger than the largest one allowed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ScratchFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/PngFile.h"
#include "engine/scene/Director.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready =
        (sprig::setLogToStderr(false), sprig::FileUtils::getInstance().setResourceRoot(fuzzing::scratchFolder()), true);
    (void)ready;
    const std::string path = fuzzing::writeScratchFile("picture.png", data, size);

    sprig::TextureCache& cache = sprig::Director::getInstance().getTextureCache();
    if (const sprig::Texture2D* texture = cache.addImage("picture.png")) {
        if (texture->getPixelsWide() > sprig::kLargestImageSide || texture->getPixelsHigh() > sprig::kLargestImageSide)
            std::abort();
    }
    cache.removeAllTextures();
    sprig::AutoreleasePool::shared().drain();

    sprig::PngImage image;
    std::string error;
    if (sprig::readPng(path, image, error)) {
        const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
        if (image.width > sprig::kLargestImageSide || image.height > sprig::kLargestImageSide ||
            image.pixels.size() != expected)
            std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    return 0;
}
