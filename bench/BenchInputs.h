#pragma once
// BenchInputs: the files the benchmarks read, found the way the game finds them. A missing input
// ends the whole run with a message naming it, so no figure is ever measured on a stand-in.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalogue/PuzzleLevels.h"
#include "platform/io/Resources.h"
#include "platform/render/Image.h"
#include "platform/render/ImageIO.h"

namespace benchinputs {

/// Prints "benchmark input missing: <what>" and ends the process with status 2.
[[noreturn]] inline void Missing(const std::string& what) {
    std::fprintf(stderr, "benchmark input missing: %s\n", what.c_str());
    std::fflush(stderr);
    std::exit(2);
}

/// Points the resources at the assets folder the benchmarks were built with.
inline void UseShippedAssets() {
    platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
}

/// File of the shipped default puzzle's picture, looked up by its catalogue id; ends the run
/// when the catalogue has no such puzzle or its picture is not there.
inline std::string DefaultPicturePath() {
    UseShippedAssets();
    const auto info = pellamo::PuzzleLevels::FindPuzzleInfo(pellamo::PuzzleLevels::kDefaultPuzzleId);
    if (!info) Missing(std::string("catalogue entry of the default puzzle ") + pellamo::PuzzleLevels::kDefaultPuzzleId);
    const auto file = platform::Resources::ResolvePath(info->GetImageResPath());
    if (!file) Missing("picture " + info->GetImageResPath() + " under " + PELLAMO_ASSETS_DIR);
    return *file;
}

/// The default puzzle's picture, decoded once per process.
inline const platform::Image& DefaultPicture() {
    static const platform::Image picture = [] {
        const std::string path = DefaultPicturePath();
        platform::Image image = platform::ImageIO::Load(path);
        if (image.Empty()) Missing("a readable picture at " + path);
        return image;
    }();
    return picture;
}

} // namespace benchinputs
