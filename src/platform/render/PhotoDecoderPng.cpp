// PhotoDecoder's PNG half, on libpng: row by row (pass by pass when interlaced) into the square.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/render/PhotoDecoder.h"
#include "platform/render/SquareReducer.h"

namespace platform {
namespace {

// Everything the decode holds lives here, outside the frame libpng may jump back to.
struct PngJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const uint8_t> bytes;
    std::size_t at = 0;
    std::optional<SquareReducer> reducer;
    std::vector<uint8_t> row;
    char message[160] = {};
    ~PngJob() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {} // harmless: an odd colour profile, a bad text chunk

void ReadBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (count > job->bytes.size() - job->at) png_error(png, "the file ends early");
    std::memcpy(into, job->bytes.data() + job->at, count);
    job->at += count;
}

// Any PNG as 8-bit RGBA rows, the passes of an interlaced one left apart.
void ChooseRgba(png_structp png, png_infop info) {
    png_set_expand(png); // palette and low-bit grey to 8 bits, transparency to alpha
    png_set_strip_16(png);
    const png_byte type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
}

// One pass of rows (the whole picture when not interlaced) into the square.
void ReadPass(PngJob& job, int pass, bool interlaced, png_uint_32 width, png_uint_32 height) {
    const png_uint_32 rows = interlaced ? PNG_PASS_ROWS(height, pass) : height;
    const png_uint_32 cols = interlaced ? PNG_PASS_COLS(width, pass) : width;
    if (rows == 0 || cols == 0) return; // libpng skips an empty pass
    for (png_uint_32 r = 0; r < rows; ++r) {
        png_read_row(job.png, job.row.data(), nullptr);
        const auto y = static_cast<int>(interlaced ? PNG_ROW_FROM_PASS_ROW(r, pass) : r);
        job.reducer->AddRow(y, job.row.data(), static_cast<int>(cols),
                            interlaced ? static_cast<int>(PNG_PASS_START_COL(pass)) : 0,
                            interlaced ? 1 << PNG_PASS_COL_SHIFT(pass) : 1);
    }
}

// The decode itself. It creates no object that needs destroying, so libpng's jump out of an
// error (longjmp) skips nothing; the job's destructor frees the library's memory.
DecodedSquare::Outcome RunPng(PngJob& job, const PhotoDecoder::Limits& limits, DecodedSquare& out) {
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    if (!job.png || !(job.info = png_create_info_struct(job.png))) return DecodedSquare::Outcome::TooDemanding;
    if (setjmp(png_jmpbuf(job.png)) != 0) return DecodedSquare::Outcome::Damaged;
    png_set_read_fn(job.png, &job, ReadBytes);
    png_read_info(job.png, job.info);
    const png_uint_32 width = png_get_image_width(job.png, job.info), height = png_get_image_height(job.png, job.info);
    out.width = static_cast<int>(std::min<png_uint_32>(width, 1u << 30));
    out.height = static_cast<int>(std::min<png_uint_32>(height, 1u << 30));
    if (width > static_cast<png_uint_32>(limits.maxSide) || height > static_cast<png_uint_32>(limits.maxSide))
        return DecodedSquare::Outcome::TooLarge;
    ChooseRgba(job.png, job.info);
    const bool interlaced = png_get_interlace_type(job.png, job.info) != PNG_INTERLACE_NONE;
    job.reducer.emplace(static_cast<int>(width), static_cast<int>(height),
                        SquareReducer::FactorFor(static_cast<int>(std::min(width, height)), limits.minSide));
    if (png_get_rowbytes(job.png, job.info) != static_cast<std::size_t>(width) * 4) png_error(job.png, "no RGBA rows");
    job.row.resize(static_cast<std::size_t>(width) * 4);
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) ReadPass(job, pass, interlaced, width, height);
    return DecodedSquare::Outcome::Decoded;
}

} // namespace

DecodedSquare PhotoDecoder::Png(std::span<const uint8_t> bytes, const Limits& limits) {
    DecodedSquare out;
    PngJob job;
    job.bytes = bytes;
    out.outcome = RunPng(job, limits, out);
    if (out.outcome == DecodedSquare::Outcome::Decoded) out.square = job.reducer->Finish();
    else if (out.outcome == DecodedSquare::Outcome::TooLarge) out.reason = "larger than the limit";
    else out.reason = job.message[0] ? job.message : "out of memory";
    return out;
}

} // namespace platform
