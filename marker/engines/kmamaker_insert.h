#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "marker/engines/kmaengine.h"
#include "marker/engines/kmalayoutcheck.h"
#include "marker/engines/kmapiece.h"
#include "marker/engines/kmaraster.h"

class KMARunState;
class KMAutoMarkSink;
class KMaker;

// Automatic marking by columns and by raster: every copy the selected bed
// still needs, grown by half the spacing, turned when the layer says so and
// mirrored for a right hand, is laid in columns across the fabric from the
// end of the marker (modes 0 and 2, mode 2 until the bed's full-utilisation
// length) and then into the first hole of a 2 mm raster where it fits
// (modes 1 and 2). Before a copy is reported its outline is tested exactly
// against the run's copies and the placed pieces and kept inside the bed.
class KMAMaker_Insert : public KMAEngine {
public:
    // The placing order: the engine's two exchange-sort passes (area, then
    // x extent), or largest first by one key (ties keep the collection
    // order): the outline's area, its x extent, its y extent, its box.
    enum class Order { kPart, kArea, kLength, kWidth, kBox };
    // Tuning of a run; the defaults are the engine's own steps.
    struct Settings {
        Order order = Order::kPart;
        // The half turn of every copy: -1 as the layer's TRANS180 says, 0 or
        // 1 in its place.
        int trans180 = -1;
    };

    KMAMaker_Insert(KMAutoMarkSink& sink, KMaker& maker, KMARunState& state, int mode);
    KMAMaker_Insert(KMAutoMarkSink& sink, KMaker& maker, KMARunState& state, int mode,
                    Settings settings);

    void Run() override;

    void CollectPieces();
    void SortPieces();
    void FillColumn();
    void ShiftColumnLeft();
    bool IsFinished();
    void RasterInsert();
    int64_t ComputeUsedLength() const;

    const std::vector<std::unique_ptr<KMAPiece>>& GetPieces() const { return m_pieces; }
    int64_t GetWidth() const { return m_width; }
    int64_t GetLength() const { return m_length; }

private:
    // Tests the copy exactly where it lies and reports it; false (and left
    // for later) when it overlaps or leaves the bed.
    bool SendPiece(KMAPiece& piece);

    KMAutoMarkSink& m_sink;
    KMaker& m_maker;
    KMARunState& m_state;
    int m_mode = 0;
    Settings m_settings;
    int64_t m_width = 1440000;
    int64_t m_length = 3000000;
    int64_t m_used = 0;
    double m_spacing = 0;
    int64_t m_target = 0;
    std::vector<std::unique_ptr<KMAPiece>> m_pieces;
    std::vector<std::unique_ptr<KMAPiece>> m_obstacles;
    std::vector<KMAPiece*> m_column;
    std::vector<KMAPiece*> m_previous;
    KMARaster m_raster;
    // The run's copies sent so far and the pieces on the bed.
    KMALayoutCheck m_check{0, 0};
    int m_placed = 0;
};
