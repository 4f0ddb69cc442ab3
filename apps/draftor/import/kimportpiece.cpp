/*
 * Builds the shell of an imported pattern and tracks who owns what is made for it. The constructor
 * creates the hidden clean outline polygon and its outline rule, lists both in the new pattern and
 * appends the pattern to the layer. Keep holds new objects and rules in maps until AddObject or
 * AddSource lists them and hands them over. KImportLayer holds the layer-wide steps run once every
 * piece is built.
 */
#include "apps/draftor/import/kimportpiece.h"

#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/koutlinesource.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

KImportPiece::KImportPiece(KLayer& layer, const std::string& name) {
    auto outline = std::make_unique<KPolygon>();
    outline->SetVisible(0);
    auto rule = std::make_unique<KOutlineSource>(outline.get());
    auto piece = std::make_unique<KPattern>();
    piece->SetName(name);
    piece->SetTopFrame(layer.GetSelFrame());
    piece->SetDataFrame(layer.GetDataFrame());
    piece->SetCleanOutline(outline.get());
    piece->SetFrameTYPE(1);
    m_piece = piece.get();
    m_outline = outline.release();  // the data frame owns both from here
    m_rule = rule.release();
    m_piece->AddObject(m_outline);
    m_piece->AddSource(m_rule);
    layer.AddPattern(std::move(piece));
    m_piece->GetMarkData().SetMarkMethod(layer.GetMarkMethod());
}

KImportPiece::~KImportPiece() = default;

namespace {
// The listed item is the data frame's now.
template <class T>
void HandOver(std::unordered_map<T*, std::unique_ptr<T>>& kept, T* item) {
    // Release comes before erase so the map's unique_ptr does not delete what the piece now lists.
    // An item that was never kept is only listed.
    if (const auto at = kept.find(item); at != kept.end()) {
        (void)at->second.release();
        kept.erase(at);
    }
}
}  // namespace

void KImportPiece::AddObject(KObject* object) {
    // Null is ignored, so nothing is listed for it.
    if (!object) {
        return;
    }
    m_piece->AddObject(object);
    HandOver(m_objects, object);
}

void KImportPiece::AddSource(KSource* rule) {
    if (!rule) {
        return;
    }
    m_piece->AddSource(rule);
    HandOver(m_rules, rule);
}

namespace KImportLayer {

KPatternGroup* FindGroup(const KLayer& layer, const std::string& name) {
    for (int i = 0; i < layer.GetPatternGroupCount(); ++i) {
        KPatternGroup* group = layer.GetAtPatternGroup(i);
        if (group->GetName() == name) {
            return group;
        }
    }
    return nullptr;
}

KPatternGroup* GroupNamed(KLayer& layer, const std::string& name, long newColour) {
    if (KPatternGroup* found = FindGroup(layer, name)) {
        return found;
    }
    auto group = std::make_unique<KPatternGroup>();
    group->SetName(name);
    group->SetColor(newColour);
    KPatternGroup* added = group.get();
    layer.AddPatternGroup(std::move(group));
    return added;
}

void Recompute(KLayer& layer, const std::vector<KPattern*>& pieces) {
    // The whole layer is cleaned and recreated before each new piece builds its seam structure and
    // pattern data.
    layer.CleanData();
    layer.CreateAll(nullptr);
    for (KPattern* piece : pieces) {
        KSewCreate::CreateSewStructPAT(piece);
        piece->CreatePATData();
    }
}

void SelectFirst(KLayer& layer, const std::vector<KPattern*>& pieces) {
    if (!pieces.empty()) {
        layer.SetSelFrame(pieces.front());
        KFrame::SetViewState(kViewAllPieces);
    }
}

}  // namespace KImportLayer
