#pragma once
// SharePuzzleImage: shares the current puzzle's finished picture. It renders the picture into a
// 1024 × 1024 opaque image, writes it as "SharedPuzzleImage.png" in the cache folder and hands
// the file to the system's share service. On desktop the file's folder opens in the file manager
// and a toast says where the file is. One per scene that offers sharing.

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"

namespace pellamo {

class SharePuzzleImage : public platform::Component {
public:
    /// The shared file's name in the cache folder.
    static constexpr const char* kFileName = "SharedPuzzleImage.png";
    /// The rendered image's side in pixels.
    static constexpr int kSize = 1024;
    /// The share sheet's title.
    static constexpr const char* kChooserTitle = "Share Puzzle Image";

    /// Shares through the scene's instance; without one logs
    /// "SharePuzzleImage instance not found in scene." and answers false.
    static bool ShareNow();
    /// The scene's instance, or empty.
    static platform::Ref<SharePuzzleImage> instance();
    /// Renders `picture` as the shared image: scaled to cover the square, centred, opaque.
    static platform::Image Render(const platform::Image& picture);

    /// Renders, writes and shares the current puzzle's picture; answers whether it was handed on.
    bool Share();
    /// Where the last share wrote its file ("" before one).
    const std::string& LastPath() const { return lastPath_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string lastPath_;
};

} // namespace pellamo
