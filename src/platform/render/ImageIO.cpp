/*
 * Moves pictures between encoded bytes and Image by way of SDL surfaces, and rescales them. Load
 * reads a file and hands its bytes to Decode, which copies the converted surface into an Image.
 * Both writers run Encode into a byte vector first and pass it to WriteEncoded, so a failed encode
 * never touches the target file. Resize picks one of three samplers by the ratio of the sizes; all
 * of them sum premultiplied values through Load and turn the result back with Store. Failures are
 * logged and come back as an empty image, empty bytes or false.
 */
#include "platform/render/ImageIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

#include "platform/core/Log.h"
#include "platform/io/FileIO.h"

namespace platform {
namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Image FromSurface(SDL_Surface* source) {
    // Converting first gives every source format the byte order of Color32, so whole rows can be
    // copied as they are.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    // Copied row by row, because a surface's pitch may be wider than its pixels while Image packs
    // its rows tightly.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.At(0, y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba.get());
    return image;
}

// An SDL_RWops that appends everything written to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    // The stream only borrows the vector, which must outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ops) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1)->size());
    };
    // Seeking and reading are refused: the stream can only append, so an encoder has to write its
    // output front to back.
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1);
        const auto* p = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size * count);
        // SDL counts whole items of `size` bytes here, not bytes.
        return count;
    };
    // Frees the stream alone; the bytes stay with the caller's vector.
    rw->close = [](SDL_RWops* ops) -> int {
        SDL_FreeRW(ops);
        return 0;
    };
    return rw;
}

// Premultiplied value of one pixel, for filtering without dark fringes.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};
// Colour is scaled by alpha while alpha keeps its 0..255 range: {200, 100, 0, 128} becomes about
// {100.4, 50.2, 0, 128}.
Premul Load(const Color32& c) {
    const float a = c.a / 255.0f;
    return {c.r * a, c.g * a, c.b * a, static_cast<float>(c.a)};
}
// Undoes Load after averaging. Opaque red and a clear pixel average to r 127.5, a 127.5; k is then
// 2, which gives full red 255 at alpha 128, not a darkened red. Zero alpha answers clear black, as
// there is nothing to divide by.
Color32 Store(const Premul& p) {
    if (p.a <= 0.0f) return {0, 0, 0, 0};
    const float k = 255.0f / p.a;
    auto ch = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return {ch(p.r * k), ch(p.g * k), ch(p.b * k), ch(p.a)};
}

// Blends the four pixels around a point given in pixel indexes: fx 2.25 takes column 2 at weight
// 0.75 and column 3 at 0.25. Points outside are clamped to the border, where both taps may land on
// the same pixel. The source must not be empty.
Color32 SampleBilinear(const Image& src, float fx, float fy) {
    fx = std::clamp(fx, 0.0f, static_cast<float>(src.Width() - 1));
    fy = std::clamp(fy, 0.0f, static_cast<float>(src.Height() - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, src.Width() - 1), y1 = std::min(y0 + 1, src.Height() - 1);
    const float tx = fx - x0, ty = fy - y0;
    Premul out;
    const std::pair<Color32, float> taps[4] = {{src.At(x0, y0), (1 - tx) * (1 - ty)},
                                               {src.At(x1, y0), tx * (1 - ty)},
                                               {src.At(x0, y1), (1 - tx) * ty},
                                               {src.At(x1, y1), tx * ty}};
    for (const auto& [c, w] : taps) {
        const Premul p = Load(c);
        out.r += p.r * w, out.g += p.g * w, out.b += p.b * w, out.a += p.a * w;
    }
    return Store(out);
}

// Averages the source pixels under one target pixel (area-weighted box filter).
Color32 SampleBox(const Image& src, float x0, float y0, float x1, float y1) {
    Premul sum;
    float total = 0;
    // Each pixel weighs as much as the box covers of it: from 1.5 to 3.0, pixel 1 counts 0.5 and
    // pixel 2 counts 1. The bound by the image size matters because a box edge computed in floats
    // can round to just past the last pixel.
    for (int y = static_cast<int>(y0); y < std::min(static_cast<int>(std::ceil(y1)), src.Height()); ++y) {
        const float wy = std::min(y1, y + 1.0f) - std::max(y0, static_cast<float>(y));
        for (int x = static_cast<int>(x0); x < std::min(static_cast<int>(std::ceil(x1)), src.Width()); ++x) {
            const float w = wy * (std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x)));
            const Premul p = Load(src.At(x, y));
            sum.r += p.r * w, sum.g += p.g * w, sum.b += p.b * w, sum.a += p.a * w;
            total += w;
        }
    }
    if (total <= 0) return {};
    sum.r /= total, sum.g /= total, sum.b /= total, sum.a /= total;
    return Store(sum);
}

// SampleBox for a whole-number shrink (a 1024 picture to a 256 tile): every weight is 1, so the
// same sums, in the same order, come out without the weights; an opaque pixel's premultiplied
// value is the pixel itself. Bit for bit the box filter's answer, several times faster.
void ShrinkWhole(const Image& src, Image& out, int kx, int ky) {
    // The source must be exactly kx × ky times the target, as no bounds are checked here. Going
    // from 1024 to 256 on both sides makes kx and ky 4, so 16 pixels are averaged for each target
    // pixel.
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            Premul sum;
            float count = 0;
            for (int sy = y * ky; sy < (y + 1) * ky; ++sy) {
                const Color32* row = &src.At(x * kx, sy);
                for (int i = 0; i < kx; ++i) {
                    const Color32 c = row[i];
                    const Premul p = c.a == 255 ? Premul{float(c.r), float(c.g), float(c.b), 255.0f} : Load(c);
                    sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
                    count += 1.0f;
                }
            }
            sum.r /= count, sum.g /= count, sum.b /= count, sum.a /= count;
            out.At(x, y) = Store(sum);
        }
}

// `image` in a file format: `save` writes the surface to the stream (SDL_image's answer, 0 for
// done); empty (logged under `format`) on failure.
template <typename Save> std::vector<uint8_t> Encode(const Image& image, const char* format, Save save) {
    std::vector<uint8_t> out;
    if (image.Empty()) {
        Log::Error(std::string(format) + " encode failed: empty image");
        return out;
    }
    // The surface borrows the image's pixels instead of copying them, so it may not outlive
    // `image`. The const_cast is there because SDL takes a mutable pointer.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Bytes()), image.Width(),
                                                          image.Height(), 32, image.Width() * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    SDL_RWops* rw = surface ? VectorWriter(out) : nullptr;
    // The stream is not closed here: both callers' save functions pass 1 to SDL_image, which makes
    // it close the stream.
    if (!rw || save(surface.get(), rw) != 0) {
        Log::Error(std::string(format) + " encode failed: " + SDL_GetError());
        // Drops bytes written before the failure, since callers read an empty vector as failure.
        out.clear();
    }
    return out;
}

// The atomic write refuses targets that are not regular files and never leaves half a picture.
bool WriteEncoded(const std::vector<uint8_t>& bytes, const std::string& path, const char* format) {
    // Encode has already logged the reason for empty bytes.
    if (bytes.empty()) return false;
    if (!FileIO::WriteAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        Log::Error(std::string(format) + " write failed: " + path);
        return false;
    }
    return true;
}

} // namespace

Image ImageIO::Decode(std::span<const uint8_t> bytes, std::string_view name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_image, which closes it even when decoding fails.
    SurfacePtr surface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    // A failed decode and a failed conversion both end as an empty image, so one check reports
    // either.
    Image image = surface ? FromSurface(surface.get()) : Image();
    if (image.Empty()) Log::Error("Image decode failed: " + std::string(name) + ": " + SDL_GetError());
    return image;
}

Image ImageIO::Load(const std::string& path) {
    // FileIO opens it without waiting on a FIFO and reads only a regular file.
    const std::optional<std::string> bytes = FileIO::ReadAll(path, FileIO::Links::Any);
    if (!bytes) {
        Log::Error("Image file missing: " + path);
        return {};
    }
    return Decode({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, path);
}

std::vector<uint8_t> ImageIO::EncodePng(const Image& image) {
    return Encode(image, "PNG", [](SDL_Surface* surface, SDL_RWops* rw) { return IMG_SavePNG_RW(surface, rw, 1); });
}

bool ImageIO::WritePng(const Image& image, const std::string& path) {
    return WriteEncoded(EncodePng(image), path, "PNG");
}

std::vector<uint8_t> ImageIO::EncodeJpeg(const Image& image, int quality) {
    return Encode(image, "JPEG", [quality](SDL_Surface* surface, SDL_RWops* rw) {
        // Out-of-range qualities are pulled in: 0 becomes 1 and 130 becomes 100.
        return IMG_SaveJPG_RW(surface, rw, 1, std::clamp(quality, 1, 100));
    });
}

bool ImageIO::WriteJpeg(const Image& image, const std::string& path, int quality) {
    return WriteEncoded(EncodeJpeg(image, quality), path, "JPEG");
}

Image ImageIO::Resize(const Image& image, int width, int height) {
    Image out(width, height);
    // A zero size answers an empty image, while an empty source answers a fully transparent one of
    // the size asked for. The check also keeps the divisions below from dividing by zero.
    if (out.Empty() || image.Empty()) return out;
    const float sx = static_cast<float>(image.Width()) / width;
    const float sy = static_cast<float>(image.Height()) / height;
    // The ratios may differ per axis: 1024 × 768 to 256 × 256 shrinks by 4 and 3. A width of 1000
    // to 256 leaves a remainder and takes the weighted box below.
    if (image.Width() % width == 0 && image.Height() % height == 0 && (sx > 1.0f || sy > 1.0f)) {
        ShrinkWhole(image, out, image.Width() / width, image.Height() / height);
        return out;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // One shrinking side is enough to choose the box filter, even if the other side grows.
            if (sx > 1.0f || sy > 1.0f) {
                out.At(x, y) = SampleBox(image, x * sx, y * sy, (x + 1) * sx, (y + 1) * sy);
            } else {
                // Maps pixel centres to pixel centres: doubling a width makes sx 0.5, so target
                // column 1 samples at 1.5 × 0.5 - 0.5 = 0.25. At equal sizes each point lands
                // exactly on its own pixel.
                out.At(x, y) = SampleBilinear(image, (x + 0.5f) * sx - 0.5f, (y + 0.5f) * sy - 0.5f);
            }
        }
    return out;
}

} // namespace platform
