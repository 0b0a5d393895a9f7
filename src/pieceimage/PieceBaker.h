#pragma once
// PieceBaker: the piece "shader" on the CPU. It turns (picture, cell, grid size, locks) into the
// piece's image: K = 64/39 times the cell, centred on it, sampling the picture so that a piece at
// home shows exactly the picture under it, with alpha the exact area coverage of the outline.
// Pieces that meet on an edge therefore add up to full opacity with no seam and no gap.

#include <memory>
#include <span>
#include <vector>

#include "pieceimage/BakeThreadPool.h"
#include "pieceimage/CoverageRasterizer.h"
#include "pieceimage/PieceAtlas.h"
#include "pieceimage/PieceCut.h"
#include "pieceimage/PieceLocks.h"
#include "pieceimage/PixelView.h"
#include "platform/render/Image.h"

namespace pellamo {

/// Smallest side of a baked piece image unless a board asks for less (see PieceBaker::PieceSize).
inline constexpr int kDefaultMinPieceSize = 128;

/// One piece to bake: its cell [posX, posY] (row 0 at the bottom), the grid size, its locks and
/// the smallest side its image may have, and the board's cut.
struct PieceBakeRequest {
    int posX = 0;
    int posY = 0;
    int columnCount = 1;
    int rowCount = 1;
    PieceLocks locks;
    int minPieceSize = kDefaultMinPieceSize;
    PieceCut cut = {};
};

/// Pixel size of a piece image.
struct PieceImageSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PieceImageSize&, const PieceImageSize&) = default;
};

class PieceBaker {
public:
    /// The piece image is this many cells wide and high (the single-precision value of 64/39).
    static constexpr float kPuzzleScaleK = 1.6410257f;
    /// Smallest side of a baked piece image on boards that do not ask for less.
    static constexpr int kMinPieceSize = kDefaultMinPieceSize;

    /// A baker sharing its work over `threads` threads (the caller included; default
    /// min(cores, 8)). Keeps its threads and scratch buffers for its whole life.
    explicit PieceBaker(int threads = BakeThreadPool::DefaultThreadCount());
    ~PieceBaker();
    PieceBaker(const PieceBaker&) = delete;
    PieceBaker& operator=(const PieceBaker&) = delete;

    /// Piece image size for a picture on a grid: (max(width ÷ columns, m), max(height ÷ rows, m))
    /// with integer division, m being minPieceSize clamped to [1, kMinPieceSize].
    static PieceImageSize PieceSize(int pictureWidth, int pictureHeight, int columnCount, int rowCount,
                                    int minPieceSize = kMinPieceSize);

    /// Bakes one piece into a new image of PieceSize (rows split over the threads). Straight
    /// (not premultiplied) RGBA: colour is the picture's everywhere, alpha the outline coverage.
    /// An empty picture bakes as a white sheet; a grid size below 1 counts as 1.
    platform::Image Bake(const platform::Image& picture, const PieceBakeRequest& request);
    /// Bakes one piece into `target`, which is resized to PieceSize reusing its buffer.
    void BakeInto(const platform::Image& picture, const PieceBakeRequest& request, platform::Image& target);
    /// Bakes into an existing window of exactly PieceSize (such as an atlas slot); any other size
    /// logs "PieceBaker: target does not match the piece size" and writes nothing.
    void BakeInto(const platform::Image& picture, const PieceBakeRequest& request, PixelView target);

    /// Bakes every piece of a columns × rows grid straight into a new atlas, pieces spread over
    /// the threads. locks[x + y · columns] is the lock vector of cell (x, y), and slot x + y ·
    /// columns holds its image. Logs "PieceBaker: lock count does not match the grid" and
    /// returns an empty atlas when the sizes disagree.
    PieceAtlas BakeAll(const platform::Image& picture, int columnCount, int rowCount, std::span<const PieceLocks> locks,
                       int maxPageSize = PieceAtlas::kDefaultPageSize, int minPieceSize = kMinPieceSize,
                       PieceCut cut = {});

    /// The same bake into `atlas`, reshaped to fit and reusing its pages when it already has this
    /// layout. Returns false (atlas untouched, logged as above) when the sizes disagree.
    bool BakeAll(const platform::Image& picture, int columnCount, int rowCount, std::span<const PieceLocks> locks,
                 PieceAtlas& atlas, int maxPageSize = PieceAtlas::kDefaultPageSize, int minPieceSize = kMinPieceSize,
                 PieceCut cut = {});

    /// Threads used by one bake.
    int ThreadCount() const { return pool_.ThreadCount(); }
    /// Runs `fn` for each index below `count` on the bake threads, returning when all are done;
    /// for work over the baked images that is as independent per piece as the bake.
    void ParallelFor(int count, const std::function<void(int index, int worker)>& fn) { pool_.ParallelFor(count, fn); }

    struct Scratch; ///< per-thread buffers, reused from piece to piece

private:
    BakeThreadPool pool_;
    std::vector<std::unique_ptr<Scratch>> scratch_;
};

} // namespace pellamo
