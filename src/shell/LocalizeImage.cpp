/*
 * PictureFor tests each path with Resources::Exists before Apply loads it, so a missing
 * translation falls through to English without a load attempt.
 */
#include "shell/LocalizeImage.h"

#include "platform/io/Resources.h"
#include "platform/ui/UiImage.h"
#include "shell/MyLang.h"

namespace pellamo {

std::string LocalizeImage::PictureFor(const std::string& language, const std::string& spriteResName) {
    for (const std::string& folder : {language, std::string("en")}) {
        std::string path = "Sprites/" + folder + "/" + spriteResName;
        if (platform::Resources::Exists(path)) return path;
    }
    return {};
}

bool LocalizeImage::Apply() {
    auto* image = GetComponent<platform::UiImage>();
    if (!image) return false;
    const std::string path = PictureFor(MyLang::CurrentLanguageStr(), spriteResName);
    if (!path.empty()) image->SetSprite(platform::Sprite::Load(path));
    // Also true when no picture was found, so Localize counts the language as applied.
    return true;
}

} // namespace pellamo
