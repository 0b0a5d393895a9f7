#pragma once
// RecordingRenderer: the test twin of SdlRenderer. It draws nothing; it writes down every call
// (with the clip and target in force) so UI tests can check what would be drawn, in which order,
// and how many geometry batches it would take. Textures it makes keep their pixels.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/QuadBatch.h"
#include "platform/render/Renderer.h"

namespace platform {

class RecordingRenderer final : public Renderer {
public:
    /// What one recorded call was.
    enum class Kind {
        BeginFrame,
        Clear,
        Draw,
        Fill,
        PushClip,
        PopClip,
        PushTarget,
        PopTarget,
        Upload,
        ReadPixels,
        Present
    };

    /// One recorded call. `clip` is the effective clip (the target's whole rect when none);
    /// `textureId` is the drawn, uploaded or pushed texture (0 for none); `target` the id of the
    /// render target in force (0 = the window).
    struct Command {
        Kind kind = Kind::Draw;
        uint64_t textureId = 0;
        Quad quad;
        BlendMode mode = BlendMode::Normal;
        Color32 color;
        RectI clip;
        uint64_t target = 0;
    };

    /// A recorder whose window target is `width` × `height` pixels.
    explicit RecordingRenderer(int width = 1080, int height = 1920);
    ~RecordingRenderer() override;

    std::string Name() const override { return "recording"; }
    RectI OutputRect() const override;
    void BeginFrame(Color32 clear) override;
    void Clear(Color32 color) override;
    void DrawQuad(const Texture& texture, const Quad& quad, BlendMode mode = BlendMode::Normal) override;
    void FillQuad(const Quad& quad, BlendMode mode = BlendMode::Normal) override;
    void PushClip(const RectI& rect) override;
    void PopClip() override;
    Texture CreateTexture(const Image& image, TextureOptions options = {}) override;
    Texture CreateRenderTarget(int width, int height) override;
    bool PushRenderTarget(Texture& target) override;
    void PopRenderTarget() override;
    /// Answers an image of the target's size filled with the last clear colour.
    Image ReadPixels() override;
    void Present() override;

    /// Changes the window size (as a window resize would).
    void SetOutputSize(int width, int height);
    /// Every call since construction or the last ClearCommands.
    const std::vector<Command>& Commands() const { return commands_; }
    /// Only the Draw and Fill commands, in order.
    std::vector<Command> Draws() const;
    /// Geometry calls the real renderer would issue for the draws since the last BeginFrame (a
    /// draw the clip leaves nothing of is recorded but, as there, joins no batch).
    int BatchesThisFrame() const { return batches_; }
    /// Number of textures alive.
    int LiveTextures() const { return liveTextures_; }
    /// Forgets the recorded calls.
    void ClearCommands() { commands_.clear(); }

private:
    class Host;
    struct TargetLevel {
        uint64_t id = 0;
        RectI size;
        std::vector<RectI> clips;
        Color32 lastClear;
    };

    void Record(Command command);
    void CountBatch(uint64_t textureId, BlendMode mode);
    void CountBatch(const QuadBatch::Key& key);
    RectI EffectiveClip() const;
    bool ClippedAway(const Quad& quad) const;

    std::shared_ptr<Host> host_;
    std::vector<Command> commands_;
    std::vector<TargetLevel> targets_;
    std::vector<uint64_t> renderTargets_;
    QuadBatch::Key lastKey_;
    bool batchOpen_ = false;
    int batches_ = 0;
    int liveTextures_ = 0;
};

} // namespace platform
