#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

class KLayer;
class KObject;
class KOutlineSource;
class KPattern;
class KPatternGroup;
class KPolygon;
class KSource;

// What the importers share: a new piece with its hidden clean outline and
// outline rule, the objects and rules made for it until the piece lists
// them, and the finishing of the layer once every piece is in.
class KImportPiece {
public:
    // A piece named name, top frame the layer's selected frame, linked to
    // the layer's data frame, frame type 1, with the polygon and its rule
    // added; appended to the layer, its grading method the layer's.
    KImportPiece(KLayer& layer, const std::string& name);
    KImportPiece(const KImportPiece&) = delete;
    KImportPiece& operator=(const KImportPiece&) = delete;
    // Whatever was kept and not handed over goes with it.
    ~KImportPiece();

    KPattern* Piece() const { return m_piece; }
    KPolygon* Outline() const { return m_outline; }
    KOutlineSource* Rule() const { return m_rule; }

    // Made for the piece, kept until the piece lists it.
    template <class T>
    T* Keep(std::unique_ptr<T> made) {
        T* kept = made.get();
        if constexpr (std::is_base_of_v<KSource, T>) {
            m_rules.emplace(kept, std::move(made));
        } else {
            m_objects.emplace(kept, std::move(made));
        }
        return kept;
    }
    // Lists the object or rule in the piece (the data frame owns it from
    // then on).
    void AddObject(KObject* object);
    void AddSource(KSource* rule);

private:
    KPattern* m_piece = nullptr;
    KPolygon* m_outline = nullptr;
    KOutlineSource* m_rule = nullptr;
    std::unordered_map<KObject*, std::unique_ptr<KObject>> m_objects;
    std::unordered_map<KSource*, std::unique_ptr<KSource>> m_rules;
};

namespace KImportLayer {
// The first pattern group of that name, or a new one appended with the
// colour.
KPatternGroup* GroupNamed(KLayer& layer, const std::string& name, long newColour);
// The first pattern group of that name, or none.
KPatternGroup* FindGroup(const KLayer& layer, const std::string& name);
// Recomputes the layer and builds each new piece's seam structure and data.
void Recompute(KLayer& layer, const std::vector<KPattern*>& pieces);
// Selects the first new piece, if any, and shows all pieces.
void SelectFirst(KLayer& layer, const std::vector<KPattern*>& pieces);
}  // namespace KImportLayer
