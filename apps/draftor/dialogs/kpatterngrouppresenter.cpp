/*
 * Edits one pattern group. The constructor copies the group's name, its colour and its shrinkage
 * as trimmed texts. Accept stores the edited values in the presenter and, when a group was given,
 * writes the name, colour and parsed shrinkage to it. With a null group the fields keep their
 * defaults, and Accept updates only the presenter.
 */
#include "apps/draftor/dialogs/kpatterngrouppresenter.h"

#include "pattern/model/kpatterngroup.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kdialognumber.h"

KPatternGroupPresenter::KPatternGroupPresenter(KPatternGroup* group) : m_group(group) {
    if (!group) {
        return;
    }
    m_name = group->GetName();
    m_color = static_cast<KColorRef>(group->GetColor());
    double warp = 0, weft = 0;
    group->GetShrink(warp, weft);
    m_warp = KNumberText::FormatTrimmed(warp);
    m_weft = KNumberText::FormatTrimmed(weft);
}

std::vector<std::string> KPatternGroupPresenter::NameChoices() {
    return {"面料", "里子", "衬料"};
}

void KPatternGroupPresenter::Accept(const std::string& name, KColorRef color, const std::string& warp,
                                    const std::string& weft) {
    m_name = name;
    m_color = color;
    KDialogNumber::TakeInOrder({{warp, &m_warp}, {weft, &m_weft}});
    if (m_group) {
        m_group->SetName(name);
        m_group->SetColor(static_cast<long>(color));
        m_group->SetShrink(KNumberText::ParseDouble(m_warp), KNumberText::ParseDouble(m_weft));
    }
}
