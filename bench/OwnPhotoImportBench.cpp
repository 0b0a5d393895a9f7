// Importing a player's photo: a 12-megapixel JPEG (4000 × 3000, turned by its EXIF orientation),
// made once from the shipped default picture scaled up, so no big file is committed. The whole
// worker's job — read, check, decode, crop, scale to 1024, turn, encode and write the JPEG — runs
// off the frame; the parts show where its time goes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/OwnPhotoPicture.h"
#include "platform/io/Paths.h"
#include "platform/render/ImageIO.h"
#include "platform/render/PhotoDecoder.h"
#include "support/PhotoFiles.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const std::vector<uint8_t>& TwelveMegapixelJpeg() {
    static const std::vector<uint8_t> bytes = [] {
        benchinputs::UseShippedAssets();
        const platform::Image picture = platform::ImageIO::Load(benchinputs::DefaultPicturePath());
        if (picture.Empty()) benchinputs::Missing("the default puzzle's picture");
        return pellamo::testing::JpegBytes(platform::ImageIO::Resize(picture, kWidth, kHeight), 6);
    }();
    return bytes;
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "pellamo-photo-bench";
        std::filesystem::create_directories(path);
        platform::Paths::SetPersistentDataPath(path.string());
        pellamo::testing::WriteBytes(path / "photo.jpg", TwelveMegapixelJpeg());
        return path;
    }();
    return folder;
}

// Decoding alone, the largest part: the whole picture (SDL_image, as assets are read) against
// the centred square shrunk while decoding (as a photo is read).
void BM_OwnPhotoDecode12MP(benchmark::State& state) {
    const auto& bytes = TwelveMegapixelJpeg();
    const bool square = state.range(0) != 0;
    state.SetLabel(square ? "shrunk square" : "whole picture");
    for (auto _ : state) {
        if (square) benchmark::DoNotOptimize(platform::PhotoDecoder::CentredSquare(bytes, {}).square.Bytes());
        else benchmark::DoNotOptimize(platform::ImageIO::Decode(bytes, "bench").Bytes());
    }
}
BENCHMARK(BM_OwnPhotoDecode12MP)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Header, decode, centred square, scale to 1024 and the turn: the picture, in memory.
void BM_OwnPhotoPrepare12MP(benchmark::State& state) {
    const auto& bytes = TwelveMegapixelJpeg();
    for (auto _ : state) {
        const pellamo::OwnPhotoPicture photo = pellamo::OwnPhotoPicture::FromBytes(bytes);
        if (photo.refusal != pellamo::OwnPhotoRefusal::None) state.SkipWithError("refused");
        benchmark::DoNotOptimize(photo.picture.Bytes());
    }
}
BENCHMARK(BM_OwnPhotoPrepare12MP)->Unit(benchmark::kMillisecond);

// The worker's whole job, as an import runs it: from the file to the stored JPEG.
void BM_OwnPhotoImport12MP(benchmark::State& state) {
    const std::string path = (Folder() / "photo.jpg").string();
    const std::string id = pellamo::OwnPhotoLibrary::NewId();
    for (auto _ : state) {
        const pellamo::OwnPhotoPicture photo = pellamo::OwnPhotoPicture::FromFile(path);
        if (!pellamo::OwnPhotoLibrary::StorePicture(id, photo.picture)) state.SkipWithError("not stored");
    }
    std::filesystem::remove(pellamo::OwnPhotoLibrary::PicturePath(id));
}
BENCHMARK(BM_OwnPhotoImport12MP)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// Encoding the stored picture: JPEG as stored, and PNG for comparison (why it is not PNG).
void BM_OwnPhotoEncode(benchmark::State& state) {
    const pellamo::OwnPhotoPicture photo = pellamo::OwnPhotoPicture::FromBytes(TwelveMegapixelJpeg());
    const bool png = state.range(0) != 0;
    state.SetLabel(png ? "PNG" : "JPEG");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            png ? platform::ImageIO::EncodePng(photo.picture)
                : platform::ImageIO::EncodeJpeg(photo.picture, pellamo::OwnPhotoLibrary::kJpegQuality));
}
BENCHMARK(BM_OwnPhotoEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
