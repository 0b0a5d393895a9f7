#pragma once
// ImageLicenseInfo: the credit data of one picture, shown by the credit panel.

#include <string>

namespace pellamo {

/// Licence, author and link of a picture; each empty when its cell is empty.
struct ImageLicenseInfo {
    std::string License;
    std::string Author;
    std::string Link;

    bool operator==(const ImageLicenseInfo&) const = default;
};

} // namespace pellamo
