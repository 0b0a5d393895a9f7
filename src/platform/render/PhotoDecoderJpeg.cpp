// PhotoDecoder's JPEG half, on libjpeg: DCT-scaled decode, CMYK conversion, strict data checks.
#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <optional>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h, whose configuration says which messages exist.
#include <jerror.h>

#include "platform/render/PhotoDecoder.h"
#include "platform/render/SquareReducer.h"

namespace platform {
namespace {

// A real photo has a handful of scans; thousands would only keep the worker busy.
constexpr int kMaxScans = 500;

struct JpegErrors {
    jpeg_error_mgr mgr; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    int code = 0;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void Abandon(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    errors->code = cinfo->err->msg_code;
    cinfo->err->format_message(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg only warns when the data ends early or is corrupt, and fills the rest with grey: for
// a photo that becomes a puzzle, missing data is damage.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return; // trace output
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE: Abandon(cinfo);
    default: return; // harmless oddities (extra bytes between markers, unusual headers)
    }
}

void OnProgress(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxScans) return;
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
    std::longjmp(errors->jump, 1);
}

// Everything the decode holds lives here, outside the frame libjpeg may jump back to.
struct JpegJob {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors;
    jpeg_progress_mgr progress{};
    std::optional<SquareReducer> reducer;
    std::vector<uint8_t> row;
    bool cmyk = false, inverted = false;
    JpegJob() {
        cinfo.err = jpeg_std_error(&errors.mgr);
        errors.mgr.error_exit = Abandon;
        errors.mgr.emit_message = OnMessage;
        progress.progress_monitor = OnProgress;
    }
    ~JpegJob() { jpeg_destroy_decompress(&cinfo); }
    JpegJob(const JpegJob&) = delete;
    JpegJob& operator=(const JpegJob&) = delete;
};

// The DCT scale 1/8..1 that keeps the shortest side at least minSide.
unsigned DctDenominator(unsigned side, int minSide) {
    unsigned denominator = 1;
    while (denominator < 8 && side / (denominator * 2) >= static_cast<unsigned>(minSide)) denominator *= 2;
    return denominator;
}

// CMYK to RGB in place (four bytes a pixel either way). Adobe's files store the inks inverted.
void CmykToRgba(uint8_t* p, unsigned count, bool inverted) {
    for (unsigned i = 0; i < count; ++i, p += 4) {
        const unsigned c = inverted ? p[0] : 255u - p[0], m = inverted ? p[1] : 255u - p[1],
                       y = inverted ? p[2] : 255u - p[2], k = inverted ? p[3] : 255u - p[3];
        p[0] = static_cast<uint8_t>((c * k + 127) / 255);
        p[1] = static_cast<uint8_t>((m * k + 127) / 255);
        p[2] = static_cast<uint8_t>((y * k + 127) / 255);
        p[3] = 255;
    }
}

// Reads the header and picks the output: false when the sides pass the limit.
bool StartJpeg(JpegJob& job, std::span<const uint8_t> bytes, const PhotoDecoder::Limits& limits, DecodedSquare& out) {
    jpeg_decompress_struct& c = job.cinfo;
    jpeg_create_decompress(&c);
    c.mem->max_memory_to_use = static_cast<long>(limits.decoderBytes);
    c.progress = &job.progress;
    jpeg_mem_src(&c, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&c, TRUE);
    out.width = static_cast<int>(c.image_width);
    out.height = static_cast<int>(c.image_height);
    if (c.image_width > static_cast<unsigned>(limits.maxSide) || c.image_height > static_cast<unsigned>(limits.maxSide))
        return false;
    job.cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
    job.inverted = job.cmyk && c.saw_Adobe_marker;
    c.out_color_space = job.cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    c.scale_num = 1;
    c.scale_denom = DctDenominator(std::min(c.image_width, c.image_height), limits.minSide);
    jpeg_start_decompress(&c);
    return true;
}

// The decode itself. It creates no object that needs destroying, so libjpeg's jump out of an
// error (longjmp) skips nothing; the job's destructor frees the library's memory.
DecodedSquare::Outcome RunJpeg(JpegJob& job, std::span<const uint8_t> bytes, const PhotoDecoder::Limits& limits,
                               DecodedSquare& out) {
    if (setjmp(job.errors.jump) != 0)
        return job.errors.code == JERR_NO_BACKING_STORE || job.errors.code == JERR_OUT_OF_MEMORY
                   ? DecodedSquare::Outcome::TooDemanding
                   : DecodedSquare::Outcome::Damaged;
    if (!StartJpeg(job, bytes, limits, out)) return DecodedSquare::Outcome::TooLarge;
    jpeg_decompress_struct& c = job.cinfo;
    const int side = static_cast<int>(std::min(c.output_width, c.output_height));
    job.reducer.emplace(static_cast<int>(c.output_width), static_cast<int>(c.output_height),
                        SquareReducer::FactorFor(side, limits.minSide));
    job.row.resize(static_cast<std::size_t>(c.output_width) * 4);
    while (c.output_scanline < c.output_height) {
        const int y = static_cast<int>(c.output_scanline);
        JSAMPROW row = job.row.data();
        if (jpeg_read_scanlines(&c, &row, 1) != 1) ERREXIT(&c, JERR_INPUT_EMPTY);
        if (job.cmyk) CmykToRgba(row, c.output_width, job.inverted);
        job.reducer->AddRow(y, row, static_cast<int>(c.output_width));
    }
    jpeg_finish_decompress(&c);
    return DecodedSquare::Outcome::Decoded;
}

} // namespace

DecodedSquare PhotoDecoder::Jpeg(std::span<const uint8_t> bytes, const Limits& limits) {
    DecodedSquare out;
    JpegJob job;
    out.outcome = RunJpeg(job, bytes, limits, out);
    if (out.outcome == DecodedSquare::Outcome::Decoded) out.square = job.reducer->Finish();
    else if (out.outcome == DecodedSquare::Outcome::TooLarge) out.reason = "larger than the limit";
    else out.reason = job.errors.message;
    return out;
}

} // namespace platform
