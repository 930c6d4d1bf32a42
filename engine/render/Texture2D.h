#pragma once
// A texture made from a PNG (premultiplied alpha) or from pixels made at run time. A picture
// from a file finer than the screen is shrunk to the screen's density as it is uploaded.
// Without a GL context (headless logic runs) only its size is known and nothing is uploaded.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace sprig {

struct PreparedImage;

class Texture2D : public Ref {
public:
    struct Parameters {
        bool linear = true;   // minification and magnification filter
        bool repeat = false;  // wrap on both axes
    };

    // Makes the same straight RGBA8 pixels again, for a texture made at run time.
    using Redraw = std::function<std::vector<unsigned char>()>;

    // Decodes a PNG file. Returns null (and logs the path) when the file is missing or broken.
    static Texture2D* createFromFile(const std::string& fullPath);
    // From straight (non-premultiplied) RGBA8 pixels, top row first. Without `redraw` a copy is
    // kept to upload again after a lost context; with it, nothing is kept and it is asked then.
    static Texture2D* createFromRGBA(const unsigned char* pixels, int width, int height, Redraw redraw = {});

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Pixel size divided by the content scale factor.
    Size getContentSize() const;
    // 0 when not uploaded, or when it was uploaded into a GL context that is gone.
    unsigned int getName() const;
    const std::string& getPath() const { return path_; }
    void setTexParameters(Parameters parameters);
    Parameters getTexParameters() const { return parameters_; }
    // Every pixel has full alpha: drawn at full opacity, it needs no blending.
    bool isOpaque() const { return opaque_; }
    // The texture coordinates where it hides what lies below, filtering included (see
    // OpaqueCore.h); empty when it wraps round, which mixes in the far edge.
    Rect opaqueCore() const { return parameters_.repeat ? Rect() : opaqueCore_; }
    // Changes whenever the pixels GL samples change (upload, filter, wrap), and is never shared
    // between two textures, even when GL gives the second the first one's name.
    std::uint64_t getContentSerial() const { return contentSerial_; }

    // After a GL context loss: uploads again from the source file, the redraw or kept pixels.
    void reload();
    // Every texture alive, cached or made at run time (label text).
    static void reloadAll();
    // The pixel bytes of every texture alive: what they take in GL memory.
    static std::size_t liveBytes();

private:
    Texture2D();
    ~Texture2D() override;
    void upload(const unsigned char* premultipliedRGBA, int width, int height);
    void uploadImage(const PreparedImage& image);
    void uploadRedrawn();
    void applyParameters();
    void deleteGLName();

    std::string path_;
    std::vector<unsigned char> keptPixels_;  // only for textures made at run time without a redraw
    Redraw redraw_;
    int width_ = 0, height_ = 0;              // the picture's own size, in its pixels
    int uploadedWidth_ = 0, uploadedHeight_ = 0;  // what GL holds: fewer on a coarser screen
    unsigned int glName_ = 0;
    unsigned int glGeneration_ = 0;  // the context glName_ belongs to
    Parameters parameters_;
    bool opaque_ = false;
    Rect opaqueCore_;
    std::uint64_t contentSerial_ = 0;
};

}  // namespace sprig
