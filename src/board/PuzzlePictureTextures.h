#pragma once
// PuzzlePictureTextures: the GPU copy of a puzzle picture, made once per picture and shared by
// everything that shows it (the hint image, the full picture and its cross-fade overlay), so a
// picture is uploaded once however many elements draw it.

#include <memory>

#include "board/JigsawPuzzlePart.h"
#include "platform/render/Texture.h"

namespace pellamo {

class PuzzlePictureTextures {
public:
    /// The texture of `picture`, made on first request while the picture lives; null for a null
    /// or empty picture, or when there is no renderer (logged once by the UI context).
    static std::shared_ptr<platform::Texture> For(const PuzzlePicture& picture);
    /// Number of pictures with a texture now (pictures that died are dropped on the next call).
    static int CachedCount();
};

} // namespace pellamo
