// Fuzzes the header reader of a player's photo (PhotoHeader::Read: the JPEG segment walk with its
// EXIF orientation, the PNG chunk walk) and the EXIF block reader on its own. Whatever the bytes,
// it answers a known format, sizes that are not negative, an orientation of 1..8, and a complete
// file only with a size; and the import's refusal follows from the header alone for anything the
// header already rules out.

#include <cstddef>
#include <cstdint>
#include <span>

#include "catalogue/OwnPhotoPicture.h"
#include "catalogue/PhotoHeader.h"
#include "support/FuzzSupport.h"

using fuzzsupport::Require;
using pellamo::OwnPhotoPicture;
using pellamo::OwnPhotoRefusal;
using pellamo::PhotoHeader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const PhotoHeader header = PhotoHeader::Read(bytes);
    Require(header.width >= 0 && header.height >= 0, "a negative size");
    Require(header.orientation >= 1 && header.orientation <= 8, "an orientation outside 1..8");
    Require(!header.complete || (header.width > 0 && header.height > 0), "complete without a size");
    Require(header.format != PhotoHeader::Format::Unknown || (header.width == 0 && !header.complete),
            "a size for an unknown format");
    const int exif = PhotoHeader::ReadExifOrientation(bytes);
    Require(exif >= 1 && exif <= 8, "an EXIF orientation outside 1..8");

    // Only what the header refuses is judged here; decoding is the picture library's to fuzz.
    const bool tooLarge = header.width > OwnPhotoPicture::kMaxSide || header.height > OwnPhotoPicture::kMaxSide;
    if (header.format == PhotoHeader::Format::Unknown || !header.complete || tooLarge) {
        const OwnPhotoPicture photo = OwnPhotoPicture::FromBytes(bytes);
        Require(photo.refusal != OwnPhotoRefusal::None && photo.picture.Empty(), "a bad header was accepted");
    }
    return 0;
}
