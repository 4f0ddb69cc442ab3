/*
 * Builds the three check lists of the piece-selection dialog and turns the ticks back into model
 * objects. The constructor ticks size and group rows by matching their names against the incoming
 * selection, then derives the piece rows from the ticked groups. Ticking or unticking a group
 * rebuilds the piece rows and ticks them again from the incoming pieces by name, so earlier
 * changes to piece ticks are lost. Accept maps row positions back to objects by index, which
 * relies on the rows being built in table and layer order.
 */
#include "apps/draftor/dialogs/koutputselectpresenter.h"

#include <unordered_set>

#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {
// Collects the objects' names into a set, so membership is tested by name and two objects with the
// same name count as one.
template <class T, class Name>
std::unordered_set<std::string> Names(const std::vector<T*>& objects, Name name) {
    std::unordered_set<std::string> names;
    for (const T* object : objects) {
        names.insert(name(*object));
    }
    return names;
}
}  // namespace

KOutputSelectPresenter::KOutputSelectPresenter(KSizeGroup* sizes, KLayer* layer,
                                               std::vector<KSizeCol*> cols,
                                               std::vector<KPatternGroup*> groups,
                                               std::vector<KPattern*> pieces)
    : m_sizes(sizes), m_layer(layer), m_cols(std::move(cols)), m_groups(std::move(groups)),
      m_pieces(std::move(pieces)) {
    const auto colNames = Names(m_cols, [](const KSizeCol& col) { return col.GetColName(); });
    const auto groupNames = Names(m_groups, [](const KPatternGroup& group) { return group.GetName(); });
    if (m_sizes) {
        for (int i = 0; i < m_sizes->GetColCount(); ++i) {
            const std::string& name = m_sizes->GetAtCol(i)->GetColName();
            // A size row is ticked when an incoming column has the same name. For example,
            // incoming {M} ticks only the M row among S, M and L.
            m_sizeRows.push_back({name, colNames.contains(name)});
        }
    }
    if (m_layer) {
        for (int i = 0; i < m_layer->GetPatternGroupCount(); ++i) {
            const std::string name = m_layer->GetAtPatternGroup(i)->GetName();
            m_groupRows.push_back({name, groupNames.contains(name)});
        }
    }
    RebuildPieces();
}

std::vector<KPattern*> KOutputSelectPresenter::ListedPieces() const {
    std::vector<KPattern*> listed;
    if (!m_layer) {
        return listed;
    }
    // Group row g stands for the layer's group g, so the index is used directly. Null groups, null
    // pieces and hidden pieces are skipped.
    for (size_t g = 0; g < m_groupRows.size(); ++g) {
        if (!m_groupRows[g].checked) {
            continue;
        }
        const KPatternGroup* group = m_layer->GetAtPatternGroup(static_cast<int>(g));
        for (int i = 0; group && i < group->GetPatternCount(); ++i) {
            KPattern* piece = group->GetAtPattern(i);
            if (piece && piece->GetVisible()) {
                listed.push_back(piece);
            }
        }
    }
    return listed;
}

void KOutputSelectPresenter::RebuildPieces() {
    // Ticks come from the pieces held in m_pieces, not from the current rows, so a rebuild
    // discards any piece ticks the user changed.
    const auto incoming = Names(m_pieces, [](const KPattern& piece) { return piece.GetName(); });
    m_pieceRows.clear();
    for (const KPattern* piece : ListedPieces()) {
        m_pieceRows.push_back({piece->GetName(), incoming.contains(piece->GetName())});
    }
}

void KOutputSelectPresenter::SetSizeChecked(int row, bool checked) {
    // A row outside the list is ignored.
    if (row >= 0 && row < static_cast<int>(m_sizeRows.size())) {
        m_sizeRows[static_cast<size_t>(row)].checked = checked;
    }
}

void KOutputSelectPresenter::SetPieceChecked(int row, bool checked) {
    if (row >= 0 && row < static_cast<int>(m_pieceRows.size())) {
        m_pieceRows[static_cast<size_t>(row)].checked = checked;
    }
}

void KOutputSelectPresenter::SetGroupChecked(int row, bool checked) {
    if (row >= 0 && row < static_cast<int>(m_groupRows.size())) {
        m_groupRows[static_cast<size_t>(row)].checked = checked;
        // Only a valid row triggers the rebuild, because the piece list depends on which groups
        // are ticked.
        RebuildPieces();
    }
}

void KOutputSelectPresenter::Accept() {
    std::vector<KSizeCol*> cols;
    for (size_t i = 0; i < m_sizeRows.size(); ++i) {
        if (m_sizeRows[i].checked) {
            // Row i maps to size column i. Size rows exist only when m_sizes was non-null, so this
            // pointer is never dereferenced while null.
            cols.push_back(m_sizes->GetAtCol(static_cast<int>(i)));
        }
    }
    std::vector<KPatternGroup*> groups;
    for (size_t i = 0; i < m_groupRows.size(); ++i) {
        if (m_groupRows[i].checked) {
            // Group rows exist only when m_layer was non-null, so this dereference follows the
            // same rule.
            groups.push_back(m_layer->GetAtPatternGroup(static_cast<int>(i)));
        }
    }
    // The piece rows stand in step with the ticked groups' visible pieces.
    std::vector<KPattern*> pieces;
    const std::vector<KPattern*> listed = ListedPieces();
    // ListedPieces is recomputed from the current group ticks, and the shorter of it and the row
    // list bounds the walk.
    for (size_t i = 0; i < listed.size() && i < m_pieceRows.size(); ++i) {
        if (m_pieceRows[i].checked) {
            pieces.push_back(listed[i]);
        }
    }
    // The results replace the incoming selection, so any later rebuild of the piece rows takes its
    // ticks from these pieces.
    m_cols = std::move(cols);
    m_groups = std::move(groups);
    m_pieces = std::move(pieces);
}
