#pragma once
// Image: CPU-side RGBA pixels, 8 bits per channel, rows top to bottom (as files and screenshots
// store them). Owns its pixels; cheap to move, copying is explicit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace platform {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

class Image {
public:
    /// An empty image (0 × 0).
    Image() = default;
    /// A width × height image filled with `fill`.
    Image(int width, int height, Color32 fill = {});

    Image(Image&&) noexcept = default;
    Image& operator=(Image&&) noexcept = default;
    /// Explicit deep copy (copy construction is disabled so pixels are never copied by accident).
    Image Clone() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    /// Pixel at column x, row y (row 0 is the top row). No bounds check in release builds.
    Color32& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Color32& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    /// Raw RGBA bytes, width*height*4, rows top to bottom.
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(pixels_.data()); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }
    Color32* Pixels() { return pixels_.data(); }
    const Color32* Pixels() const { return pixels_.data(); }
    std::size_t ByteSize() const { return pixels_.size() * sizeof(Color32); }

    /// Reallocates only when the new size needs more room (buffers are reused).
    void Resize(int width, int height, Color32 fill = {});

private:
    // Pixel memory comes zeroed from calloc (large blocks straight from the system, which hands
    // out zero pages as they are first touched), so a new transparent image costs no fill pass:
    // value-initialising a pixel writes nothing. Only Image holds such a vector, and it never
    // grows one in place, where old pixels would show.
    template <typename T> struct ZeroedAllocator {
        using value_type = T;
        ZeroedAllocator() = default;
        template <typename U> ZeroedAllocator(const ZeroedAllocator<U>&) {}
        T* allocate(std::size_t n) {
            if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
            throw std::bad_alloc();
        }
        void deallocate(T* p, std::size_t) { std::free(p); }
        template <typename U> void construct(U*) {} // already zero
        template <typename U, typename... A> void construct(U* p, A&&... args) {
            ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
        }
        friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
    };
    using PixelVector = std::vector<Color32, ZeroedAllocator<Color32>>;

    Image(const Image&) = default;
    int width_ = 0;
    int height_ = 0;
    PixelVector pixels_;
};

static_assert(sizeof(Color32) == 4, "Color32 is packed RGBA");

} // namespace platform
