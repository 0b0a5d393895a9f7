#pragma once
// Renderer: the drawing backend the UI layer calls once per frame. It knows nothing of nodes:
// it takes quads in output pixels (origin top-left, y down), batches consecutive quads that share
// a texture and blend mode, keeps a stack of clip rectangles, can draw into a texture and read
// pixels back. SdlRenderer draws for real; RecordingRenderer only writes down what it was asked.
//
// Frame shape: BeginFrame(clear) → Draw*/PushClip/PopClip/PushRenderTarget… → ReadPixels
// (optional, for screenshots) → Present. Drawing never changes the scene; it only reads it.

#include <memory>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace platform {

class Renderer {
public:
    virtual ~Renderer() = default;

    /// The backend's name ("opengl", "opengles2", "software", "recording").
    virtual std::string Name() const = 0;
    /// Size in pixels of the current target (the window's drawable, or the pushed texture).
    virtual RectI OutputRect() const = 0;

    /// Starts a frame on the window target: clears it to `clear` and empties the clip stack.
    virtual void BeginFrame(Color32 clear) = 0;
    /// Sets every pixel of the current target to `color` (the clip does not apply).
    virtual void Clear(Color32 color) = 0;
    /// Draws `quad` textured with `texture` (an invalid texture draws nothing).
    virtual void DrawQuad(const Texture& texture, const Quad& quad, BlendMode mode = BlendMode::Normal) = 0;
    /// Draws `quad` in the solid colour quad.tint (uv is ignored).
    virtual void FillQuad(const Quad& quad, BlendMode mode = BlendMode::Normal) = 0;

    /// Limits drawing to `rect` intersected with the current clip, until the matching PopClip.
    virtual void PushClip(const RectI& rect) = 0;
    /// Returns to the clip before the last PushClip (a pop with nothing pushed is logged and ignored).
    virtual void PopClip() = 0;

    /// The renderer whose textures this one makes: itself, unless it hands texture making on.
    /// A cache of textures keys on it.
    virtual const Renderer& TextureSource() const { return *this; }
    /// Makes a texture of `image`'s pixels; an empty image gives an invalid texture.
    virtual Texture CreateTexture(const Image& image, TextureOptions options = {}) = 0;
    /// Makes a texture that can be drawn into (premultiplied alpha, cleared to transparent).
    virtual Texture CreateRenderTarget(int width, int height) = 0;
    /// Sends the following draws to `target` (made by CreateRenderTarget) until PopRenderTarget.
    /// Each target level has its own clip stack. Returns false (and logs) for a texture that is
    /// not a render target of this renderer.
    virtual bool PushRenderTarget(Texture& target) = 0;
    /// Returns to the previous target (the window at the bottom).
    virtual void PopRenderTarget() = 0;

    /// Reads the pixels of the current target as stored (RGBA, rows top-down; a render target
    /// holds premultiplied colours). For a screenshot, call it before Present. Answers an empty
    /// image on failure.
    virtual Image ReadPixels() = 0;
    /// Hands the frame to the screen.
    virtual void Present() = 0;
};

} // namespace platform
