#pragma once
// PellamoMenuTextureCache: the tiles' pictures, decoded once per process and kept as small
// square copies of at most `textureSize` pixels with rounded corners, so a tile made again (after
// a view switch or a scene switch) shows its picture without decoding it again. Main thread
// only; ResetProcessState() empties it.

#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace pellamo {

class PellamoMenuTextureCache {
public:
    /// The largest picture width a tile keeps: 128 on a device with less than 1000 MB of memory
    /// or a screen between 10 and 900 pixels high, else 256. Computed on first use, then fixed.
    static int textureSize();
    /// The tile picture of resource `resImagePath`: decoded and, when wider than textureSize,
    /// scaled to textureSize × textureSize on first use; null (logged as
    /// "MainMenuItem.Init(), not found: " + path, once) when the resource is missing or broken.
    static std::shared_ptr<platform::Texture> Get(const std::string& resImagePath);
    /// True when `resImagePath` was already asked for (found or not).
    static bool Contains(const std::string& resImagePath);
    /// Forgets every picture and the texture size (the next use decides it again).
    static void Clear();
    /// Number of pictures decoded since the last reset (each path counts once).
    static int DecodeCount();
};

} // namespace pellamo
