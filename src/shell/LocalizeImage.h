#pragma once
// LocalizeImage: a picture with words in it, drawn once per language: it shows
// "Sprites/<language>/<spriteResName>", else the English one, else keeps what it shows.

#include <string>

#include "shell/LocalizeComponent.h"

namespace pellamo {

class LocalizeImage : public LocalizeComponent {
public:
    /// Scene data: the picture's name inside each language folder.
    std::string spriteResName;

    /// The resource shown for `language`: its own picture, the English one, or "" for neither.
    static std::string PictureFor(const std::string& language, const std::string& spriteResName);

protected:
    /// Sets the UiImage's sprite on the node (no UiImage: nothing happens).
    bool Apply() override;
};

} // namespace pellamo
