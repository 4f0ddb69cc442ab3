#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "marker/engines/kmalayoutcheck.h"
#include "marker/engines/knestpiece.h"

class KMARunState;
class KMOutline;

// The marker program's own nesting engine: the fabric as 0.5 mm bands along
// its length, each a sorted list of occupied column intervals; a copy is
// cut into 0.5 mm strips and slid along a band range until it meets
// nothing. A single greedy pass (mode 1) takes the copies largest first; a
// seeded attempt (mode 2) chooses among a window of copies by a weighted
// score of skyline growth, width and area. The engine's y axis runs from the
// far fabric edge: engine y = width - marker y.
class KNestEngine {
public:
    static constexpr int32_t kStep = 500;
    static constexpr int kSeeds = 100;
    static constexpr double kNoPlace = 1e50;
    // The highest band a merge may reach ("衣片太多" beyond).
    static constexpr int kLastBand = 29998;
    static constexpr const char* kTooManyCaption = "衣片太多";
    static constexpr const char* kNoMemory = "not enough memory";
    static constexpr const char* kDefaultStyle = "UnkownStyle";
    // What a reset reserves.
    static constexpr size_t kSpanCapacity = 200000;
    static constexpr size_t kIntervalCapacity = 320000;
    static constexpr size_t kSumCapacity = 150000;
    static constexpr size_t kBandCapacity = 30000;
    static constexpr size_t kEdgeCapacity = 400000;
    static constexpr size_t kWorkCapacity = 6000;

    struct Weights {
        double growth = 0;
        double width = 0;
        double area = 0;
        int window = 0;
    };
    // The single pass's weights.
    static constexpr Weights kSingleWeights{0.3, 1, 1.2, 0};

    // The runtime generator: s := s * 214013 + 2531011, r = (s >> 16) & 0x7FFF.
    static int NextRandom(uint32_t& state);
    // Entry k of the attempts' weight tables (the generator seeded 100 k).
    static Weights MakeWeights(int k);

    KNestEngine();

    // Weight tables rebuilt, capacities reserved, every copy forgotten;
    // false when the memory cannot be had (the engine then places nothing).
    bool Reset();
    void SetWidth(int32_t width) { m_width = width; }
    int32_t GetWidth() const { return m_width; }
    int64_t GetUsedLength() const { return m_usedLength; }
    void SetUsedLength(int64_t length) { m_usedLength = length; }
    // Half of it grows each copy added (mm; 0 none).
    void SetSpacing(double spacing) { m_spacing = spacing; }

    // A copy from its outline in marker coordinates (a right copy already
    // mirrored): stored in the engine's axes relative to its own minimum,
    // with the same outline turned a half turn about its box centre.
    void AddCopy(const KMOutline& outline, KMMarkEnding* piece, int right);
    // Largest area first; a copy goes after the equal ones before it.
    void SortByArea();
    // What a search may order the copies by (largest first): the area, the
    // x extent (along the fabric), the y extent (across it), the box.
    enum class OrderKey { kArea, kLength, kWidth, kBox };
    // The copies sorted by the key, largest first, each key scaled by
    // 1 + jitter × (u - 0.5) with u drawn in list order from the generator
    // seeded with the seed; ties keep their order.
    void Reorder(OrderKey key, double jitter, uint32_t seed);
    // Each strip of a copy as the runs of its outline across it, so copies
    // may lie in another's hollows; off (the default), one span covers the
    // copy's whole width in each strip. Both are kept for every copy, so it
    // may change between runs.
    void SetCrossSections(bool on) { m_crossSections = on; }
    bool GetCrossSections() const { return m_crossSections; }
    // Starting positions in shelves across the width.
    void StartShelves();
    // Nothing placed, the occupancy empty (positions kept).
    void ResetPlacement();

    // Mode 1 the single pass, mode 2 one attempt with the seed's weights;
    // turn 1800 also tries each copy turned by a half turn. Nothing for a
    // seed past 99, fewer than two copies or no capacities. The
    // utilisation goes into the results at the seed.
    void Run(int seed, int turn, int mode);
    // One attempt with any weights (the tables' entries or others a search
    // draws from the same generator); the utilisation is returned, the
    // results table left alone.
    double RunAttempt(const Weights& weights, int turn);

    const std::vector<KNestPiece>& GetPieces() const { return m_pieces; }
    int GetCount() const { return static_cast<int>(m_pieces.size()); }
    const Weights& GetWeights(int k) const { return m_weights[k]; }
    double GetResult(int seed) const { return m_results[seed]; }
    const std::string& GetStyleName() const { return m_styleName; }
    // Placed area × 100 ÷ ((width ÷ 100) × (used length ÷ 100)); 0 for no
    // length.
    double ComputeUtilisation() const;
    // The copy's outline where it lies, in the engine's axes.
    KMOutline PlacedOutline(int i) const;
    // Where a laid copy's source piece (left edge at 0, top at 0 after its
    // mirror and turn) goes in marker coordinates.
    void LayOffset(int i, int32_t& dx, int32_t& dy) const;

    // Checked between copies and in the searches (not owned; may be null).
    void SetRunState(KMARunState* state) { m_state = state; }
    // Each copy the single pass places, at once.
    void SetOnPlaced(std::function<void(const KNestPiece&)> hook) { m_onPlaced = std::move(hook); }
    // A message box's text and caption.
    void SetOnMessage(std::function<void(const std::string&, const std::string&)> hook) {
        m_onMessage = std::move(hook);
    }

private:
    struct Interval {
        int32_t start;
        int32_t length;
        int32_t End() const { return start + length; }
    };
    struct Span {
        int32_t band;
        int32_t start;
        int32_t length;
    };
    // What the outline's growth moved, per orientation: the original's
    // minimum relative to the grown one's.
    struct Shape {
        std::vector<int32_t> x, y;
        int32_t width = 0, height = 0;
        int32_t offsetX = 0, offsetY = 0, outlineHeight = 0;
        // By band, then by column: one per strip, and the cross-sections.
        std::vector<Span> spans;
        std::vector<Span> sections;
    };
    struct Position {
        int32_t column = 0;
        int32_t row = 0;
        bool turned = false;
        double score = kNoPlace;
        double growth = 0;
    };

    bool Stopping() const;
    void Message(const std::string& text, const std::string& caption) const;
    void ComputeSpans(Shape& shape);
    static void ComputeSections(Shape& shape);
    const std::vector<Span>& SpansOf(const Shape& shape) const {
        return m_crossSections ? shape.sections : shape.spans;
    }
    // The copies (and their shapes) in the order of the indexes.
    void Permute(const std::vector<size_t>& order);
    const Shape& ShapeOf(int i, bool turned) const { return m_shapes[2 * i + (turned ? 1 : 0)]; }
    // The end of the interval of the band that meets [start, end), or -1.
    int32_t Collision(int band, int32_t start, int32_t end) const;
    // The least column at the row, or -1 when it cannot beat best. The
    // span that pushed furthest is tried first at the next row (hint): the
    // least column is the same in any order, found sooner.
    int32_t ColumnAt(const Shape& shape, int row, int32_t best, size_t& hint) const;
    bool FindPosition(int i, const Shape& shape, int startRow, Position& at) const;
    double Growth(const Shape& shape, const Position& at) const;
    Position Evaluate(int i, int startRow, int turn, const Weights& weights) const;
    bool Merge(const Shape& shape, int32_t column, int row);
    // Places the copy when it passes the exact check; false when it does not.
    bool Place(int i, const Position& at);
    // The placed copies again (their positions kept), the means refreshed.
    void Prepare(int turn);
    void SinglePass();
    void Attempt(const Weights& weights);

    int32_t m_width = 900000;
    int64_t m_usedLength = 0;
    double m_spacing = 0;
    bool m_crossSections = false;
    bool m_ready = false;
    std::string m_styleName = kDefaultStyle;
    std::vector<KNestPiece> m_pieces;
    std::vector<int32_t> m_vx, m_vy;
    std::vector<Shape> m_shapes;
    std::vector<std::vector<Interval>> m_bands;
    std::vector<int32_t> m_bandEnds;
    size_t m_intervalCount = 0;
    size_t m_intervalCapacity = 0;
    std::vector<Span> m_spanWork;
    std::vector<int32_t> m_work;
    std::array<Weights, kSeeds> m_weights{};
    std::array<double, kSeeds> m_results{};
    double m_meanWidth = 1;
    double m_meanArea = 1;
    int m_startRow = 0;
    int m_turn = 0;
    KMALayoutCheck m_check{-1, 0};
    KMARunState* m_state = nullptr;
    std::function<void(const KNestPiece&)> m_onPlaced;
    std::function<void(const std::string&, const std::string&)> m_onMessage;
};
