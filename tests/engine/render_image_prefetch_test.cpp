// Pictures prepared on other threads at launch are exactly the pictures the main thread would
// make, handed out once and only to a screen they were made for; for anything else the caller
// reads the file itself, so a missing or refused picture is reported as before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base_log_capture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImagePrefetch.h"
#include "engine/render/PngFile.h"
#include "engine/render/PreparedImage.h"
#include "engine/scene/Sprite.h"
#include "special_gl_fixture.h"

namespace sprig {
namespace {

namespace fs = std::filesystem;

// Pictures with straight and partial alpha, odd sizes and a power-of-two one, in a scratch folder.
class PicturesOnDisk {
public:
    PicturesOnDisk() {
        fs::create_directories(folder_);
        for (const auto& [name, width, height] : {Shape{"wide.png", 97, 41}, Shape{"tall.png", 13, 70},
                                                  Shape{"square.png", 64, 64}, Shape{"tiny.png", 3, 2}}) {
            std::vector<std::uint8_t> rgba;
            for (int i = 0; i < width * height; ++i)
                rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13),
                                         static_cast<std::uint8_t>(i * 29), static_cast<std::uint8_t>(i % 3 ? 255 : i)});
            std::string error;
            EXPECT_TRUE(writePng(path(name), rgba.data(), width, height, error)) << error;
            paths_.push_back(path(name));
        }
    }
    ~PicturesOnDisk() {
        ImagePrefetch::getInstance().reset();
        fs::remove_all(folder_);
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    const std::vector<std::string>& paths() const { return paths_; }
    const std::string& folder() const { return folderText_; }

private:
    struct Shape {
        const char* name;
        int width, height;
    };
    // One folder a test and process: ctest runs the tests side by side.
    const fs::path folder_ = fs::temp_directory_path() /
                             ("letterbloom_prefetch_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                              "_" + std::to_string(getpid()));
    const std::string folderText_ = folder_.string();
    std::vector<std::string> paths_;
};

PreparedImage preparedNow(const std::string& path, float scale) {
    PreparedImage image;
    std::string error;
    EXPECT_TRUE(preparePicture(path, scale, kLargestImageSide, image, error)) << error;
    return image;
}

TEST(ImagePrefetchTest, APreparedPictureIsTheOneMadeNowAndIsHandedOutOnce) {
    const PicturesOnDisk pictures;
    for (const float scale : {0.6f, 1.0f}) {
        SCOPED_TRACE(scale);
        ImagePrefetch::getInstance().start(pictures.paths(), scale);
        for (const std::string& path : pictures.paths()) {
            SCOPED_TRACE(path);
            const PreparedImage expected = preparedNow(path, scale);
            const std::optional<PreparedImage> taken = ImagePrefetch::getInstance().take(path, scale, kLargestImageSide);
            ASSERT_TRUE(taken);
            EXPECT_EQ(taken->width, expected.width);
            EXPECT_EQ(taken->height, expected.height);
            EXPECT_EQ(taken->uploadWidth, expected.uploadWidth);
            EXPECT_EQ(taken->uploadHeight, expected.uploadHeight);
            EXPECT_EQ(taken->opaque, expected.opaque);
            EXPECT_EQ(taken->pixels, expected.pixels);
            EXPECT_FALSE(ImagePrefetch::getInstance().take(path, scale, kLargestImageSide));
        }
    }
}

TEST(ImagePrefetchTest, AnyOtherRequestIsLeftToTheCaller) {
    const PicturesOnDisk pictures;
    const std::string missing = pictures.path("missing.png");
    struct Case {
        const char* what;
        std::string path;
        float scale;
        int largestSide;
    };
    const Case cases[] = {
        {"another screen's scale", pictures.path("wide.png"), 0.75f, kLargestImageSide},
        {"larger than the GL holds", pictures.path("tall.png"), 0.5f, 64},
        {"a picture never asked for", pictures.path("other.png"), 0.5f, kLargestImageSide},
        {"a file that is not there", missing, 0.5f, kLargestImageSide},
    };
    std::vector<std::string> asked = pictures.paths();
    asked.push_back(missing);
    ImagePrefetch::getInstance().start(asked, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ImagePrefetch::getInstance().take(c.path, c.scale, c.largestSide));
    }
    // Refused once, the picture is let go rather than kept for a later request.
    EXPECT_FALSE(ImagePrefetch::getInstance().take(pictures.path("wide.png"), 0.5f, kLargestImageSide));
    EXPECT_TRUE(ImagePrefetch::getInstance().take(pictures.path("square.png"), 0.5f, kLargestImageSide));
}

TEST(ImagePrefetchTest, ResetAndAFreshStartLetGoOfWhatNobodyTook) {
    const PicturesOnDisk pictures;
    // Many requests, so that the reset comes while the threads are still at work.
    std::vector<std::string> many;
    for (int i = 0; i < 200; ++i) many.insert(many.end(), pictures.paths().begin(), pictures.paths().end());
    ImagePrefetch::getInstance().start(many, 0.5f);
    ImagePrefetch::getInstance().reset();
    EXPECT_FALSE(ImagePrefetch::getInstance().take(pictures.path("wide.png"), 0.5f, kLargestImageSide));

    ImagePrefetch::getInstance().start({pictures.path("wide.png")}, 0.5f);
    ImagePrefetch::getInstance().start({pictures.path("tall.png")}, 0.5f);
    EXPECT_FALSE(ImagePrefetch::getInstance().take(pictures.path("wide.png"), 0.5f, kLargestImageSide));
    EXPECT_TRUE(ImagePrefetch::getInstance().take(pictures.path("tall.png"), 0.5f, kLargestImageSide));
}

using ImagePrefetchGLTest = testing::GLSceneTest;

// A texture from a prepared picture draws as one read from its file; a missing file asked for
// ahead is still reported when the texture is made.
TEST_F(ImagePrefetchGLTest, TexturesTakeThePreparedPictureAndDrawTheSame) {
    const PicturesOnDisk pictures;
    FileUtils::getInstance().setResourceRoot(pictures.folder());
    Director& director = Director::getInstance();
    director.setContentScaleFactor(2);  // pictures shrink to half on this screen
    const float scale = director.getTextureScale();
    ASSERT_LT(scale, 1);
    ImagePrefetch::getInstance().start({pictures.path("wide.png"), pictures.path("missing.png")}, scale);

    auto drawn = [&] {
        RefPtr<Sprite> sprite = Sprite::create("wide.png");
        sprite->setAnchorPoint({0, 0});
        render(sprite.get());
        return pixels;
    };
    const std::vector<std::uint8_t> fromPrepared = drawn();
    EXPECT_FALSE(ImagePrefetch::getInstance().take(pictures.path("wide.png"), scale, kLargestImageSide))
        << "the texture did not take the prepared picture";
    director.getTextureCache().removeAllTextures();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(drawn(), fromPrepared);

    testing::LogCapture log;
    EXPECT_EQ(director.getTextureCache().addImage("missing.png"), nullptr);
    EXPECT_EQ(log.count("cannot read image"), 1);
}

}  // namespace
}  // namespace sprig
