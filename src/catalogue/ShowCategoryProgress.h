#pragma once
// ShowCategoryProgress: a category's completion badge on its menu tile: hidden while nothing is
// started, a star when everything is finished, otherwise the whole percentage with a small
// percent sign; the image's fill shows the share in every case. Its menu item drives it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
class Text;
class UiImage;
} // namespace platform

namespace pellamo {

class ShowCategoryProgress : public platform::Component {
public:
    /// Scene data: the filled image (found on the node when not set).
    platform::Ref<platform::UiImage> image;
    /// Scene data: the star shown at 100 %.
    platform::Ref<platform::Node> star;
    /// Scene data: the percentage text.
    platform::Ref<platform::Text> text;

    /// The badge text for a share `p` in 0..1: "{p × 100, ties to even}<size=25>%</size>".
    static std::string PercentText(float p);
    /// Shows the badge of category `categoryName` from the catalogue's category progress.
    void Show(const std::string& categoryName);
    /// Shows the badge for a share `p` in 0..1 (Show without the catalogue).
    void ShowShare(float p);
    /// Hides the badge.
    void Hide();
};

} // namespace pellamo
