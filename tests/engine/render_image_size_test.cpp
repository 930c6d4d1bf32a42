// Pictures too big to hold are refused from their header, before a pixel is decoded: a file that
// claims 30000 x 30000 would otherwise cost gigabytes, and so would a chunk that claims more bytes
// than the file holds. The fixtures that claim too much hold a few
// bytes of pixels, so a decoder that went on would fail with another reason.
#include <gtest/gtest.h>

#include "base_log_capture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/render/PngFile.h"
#include "special_gl_fixture.h"

namespace sprig {
namespace {

const std::string kImages = LB_TEST_FIXTURES "/images/";

struct SizeCase {
    const char* file;
    const char* reason;  // empty when the picture is taken
};
const SizeCase kCases[] = {
    {"claims-30000x30000.png", "30000 x 30000 pixels is larger than 4096 x 4096"},
    {"claims-4097x16.png", "4097 x 16 pixels is larger than 4096 x 4096"},
    {"claims-16x4097.png", "16 x 4097 pixels is larger than 4096 x 4096"},
    {"fits-4096x16.png", ""},
    // Found by fuzzing: libpng sized a buffer by this text chunk's claim and asked for 2 GB.
    {"chunk-claims-2gb.png", "a chunk claims 2147483647 bytes, more than the file holds"},
};

void expectTheCases(bool uploaded) {
    FileUtils::getInstance().setResourceRoot(kImages);
    for (const SizeCase& c : kCases) {
        SCOPED_TRACE(c.file);
        testing::LogCapture log;
        Texture2D* const texture = Director::getInstance().getTextureCache().addImage(c.file);
        if (*c.reason) {
            EXPECT_EQ(texture, nullptr);
            EXPECT_EQ(log.count(c.reason), 1);
        } else {
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->getPixelsWide(), 4096);
            EXPECT_EQ(texture->getName() != 0, uploaded);
        }
    }
    AutoreleasePool::shared().drain();
}

TEST(ImageSizeTest, HeadlessLogicRunsRefuseWhatADeviceWould) {
    Director::reset();
    gl::unload();  // another suite's context may still be loaded: this run has none
    expectTheCases(false);
    Director::reset();
}

using ImageSizeGLTest = testing::GLSceneTest;

TEST_F(ImageSizeGLTest, TheDecoderStopsAtTheHeaderAndTheGLsOwnLimitCounts) {
    expectTheCases(true);
    PngImage image;
    std::string error;
    EXPECT_FALSE(readPng(kImages + "fits-4096x16.png", image, error, 16));
    EXPECT_EQ(error, "4096 x 16 pixels is larger than 16 x 16, the largest picture taken");
    EXPECT_TRUE(image.pixels.empty());
}

}  // namespace
}  // namespace sprig
