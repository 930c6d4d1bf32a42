// Any bytes as a sprite sheet's property list, loaded through the frame cache beside a real
// picture, the way a scene loads its sheets: no memory fault or undefined behaviour, and every
// frame it names can be looked up and put on a sprite.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

// The sheet's picture; without a GL only its header is read, as in headless runs.
void placePicture() {
    const std::string picture = fuzzing::scratchFolder() + "/sheet.png";
    std::filesystem::copy_file(LB_FUZZ_SHEET_PICTURE, picture, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (sprig::setLogToStderr(false), placePicture(),
                               sprig::FileUtils::getInstance().setResourceRoot(fuzzing::scratchFolder()), true);
    (void)ready;
    fuzzing::writeScratchFile("sheet.plist", data, size);
    sprig::Director& director = sprig::Director::getInstance();
    director.getSpriteFrameCache().addSpriteFramesWithFile("sheet.plist");

    const sprig::Value sheet = sprig::readPlist("sheet.plist");
    const sprig::Value& frames = sheet["frames"];
    if (frames.type() == sprig::Value::Type::Dict) {
        for (const auto& entry : frames.asDict()) {
            if (sprig::Sprite* sprite = sprig::Sprite::createWithSpriteFrameName(entry.first)) {
                sprite->setFlippedX(true);
                (void)sprite->getBoundingBox();
            }
        }
    }
    sprig::AutoreleasePool::shared().drain();
    director.getSpriteFrameCache().removeAllSpriteFrames();
    director.getTextureCache().removeAllTextures();
    return 0;
}
