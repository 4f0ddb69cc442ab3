/*
 * Shows and applies illusion action ticks. Entry 1 lists the chosen piece's own illusions and sets
 * only that piece. Any other entry lists three fixed rows, and Accept applies them to every piece
 * of the layer.
 */
#include "apps/draftor/dialogs/killusionpresenter.h"

#include <algorithm>

#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

namespace {
constexpr const char* kAllRows[] = {"结构图", "原版层", "中间层"};

bool Tick(const std::vector<bool>& ticks, size_t row) {
    return row < ticks.size() && ticks[row];
}
}  // namespace

KIllusionPresenter::KIllusionPresenter(KLayer* layer, KPattern* piece) : m_layer(layer), m_piece(piece) {}

std::vector<std::string> KIllusionPresenter::Choices() const {
    std::vector<std::string> choices{"全部"};
    if (m_piece) {
        choices.push_back(m_piece->GetName());
    }
    return choices;
}

std::vector<KIllusionPresenter::Row> KIllusionPresenter::Rows(int entry) const {
    std::vector<Row> rows;
    if (entry == 1 && m_piece) {
        for (int i = 0; i < m_piece->GetIllusionCount(); ++i) {
            const KFrame* frame = m_piece->GetIllusionFrame(i);
            // Row 0 always takes the first fixed name. Later rows take their frame's name, or an
            // empty name without a frame.
            rows.push_back({i == 0 ? kAllRows[0] : (frame ? frame->GetName() : std::string()),
                            m_piece->GetIllusionAction(i)});
        }
        return rows;
    }
    for (int i = 0; i < 3; ++i) {
        rows.push_back({kAllRows[i], m_piece && m_piece->GetIllusionAction(i)});
    }
    return rows;
}

void KIllusionPresenter::Accept(int entry, const std::vector<bool>& ticks) {
    if (entry == 1) {
        if (m_piece) {
            for (int i = 0; i < m_piece->GetIllusionCount(); ++i) {
                m_piece->SetIllusionAction(i, Tick(ticks, static_cast<size_t>(i)));
            }
        }
        return;
    }
    if (!m_layer) {
        return;
    }
    for (int k = 0; k < m_layer->GetPatternCount(); ++k) {
        KPattern* piece = m_layer->GetAtPattern(k);
        if (!piece) {
            continue;
        }
        for (int i = 0; i < piece->GetIllusionCount(); ++i) {
            // Illusions from index 2 onward all take the third row's tick: a piece with five
            // illusions gets ticks[2] at indexes 2, 3 and 4. A tick that is missing counts as
            // unticked.
            piece->SetIllusionAction(i, Tick(ticks, static_cast<size_t>(std::min(i, 2))));
        }
    }
}
