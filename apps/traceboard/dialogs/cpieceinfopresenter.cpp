/*
 * Moves a piece's information between the piece and the dialog's fields. Open copies the piece
 * into the fields and must come first, and the dialog edits them. Apply checks the count and
 * writes the fields back to the piece, or to every piece of the layer when the all box is set. It
 * also records a new group name in the group list shared with the process.
 */
#include "apps/traceboard/dialogs/cpieceinfopresenter.h"

#include <algorithm>
#include <charconv>

#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "platform/system/kprogramfolder.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

namespace {

// A whole number between blanks, within 32 bits.
bool ReadWhole(const std::string& text, int32_t& value) {
    // Blanks are trimmed and one leading plus is skipped, since from_chars accepts only a minus;
    // for example, " +12 " reads 12, while "12a", an empty text or a value beyond 32 bits fails.
    const std::string_view trimmed = KNumberText::Trim(text);
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return first != last && error == std::errc() && end == last;
}

}  // namespace

CPieceInfoPresenter::CPieceInfoPresenter(KDLayer& layer, KDPattern& piece,
                                         std::vector<std::string>& groups)
    : m_layer(layer), m_piece(piece), m_groups(groups) {}

std::string CPieceInfoPresenter::PhraseFile() {
    return (KProgramFolder::Get() / kPhraseFile).string();
}

void CPieceInfoPresenter::Open() {
    // The default names go in only when the list is empty, and the first of them is an empty
    // group.
    if (m_groups.empty()) m_groups = {"", "面料", "里料", "衬料", "净样"};
    const KDPatternInfo& info = m_piece.GetPatternInfo();
    m_fields.name = info.GetPatName();
    m_fields.count = std::to_string(info.GetPatCount());
    m_fields.group = info.GetGroupName();
    // A nonzero clean type shows as list item 0 and zero as item 1; the direction maps the same
    // way.
    m_fields.type = info.GetCleanType() != 0 ? 0 : 1;
    m_fields.direction = info.GetSingleDirect() != 0 ? 0 : 1;
    m_fields.all = false;
}

bool CPieceInfoPresenter::Apply() {
    int32_t count = 0;
    if (!ReadWhole(m_fields.count, count)) {
        KPrompt::Message(kNotWhole);
        return false;
    }
    // Item 0 maps back to 1 and item 1 to 0, the reverse of Open.
    const int32_t clean = m_fields.type == 0 ? 1 : 0;
    const int32_t single = m_fields.direction == 0 ? 1 : 0;
    auto take = [&](KDPattern& piece) {
        KDPatternInfo& info = piece.GetPatternInfo();
        info.SetPatCount(count);
        info.SetGroupName(m_fields.group);
        info.SetCleanType(clean);
        info.SetSingleDirect(single);
    };
    // Only the selected piece takes the name; the lambda sets the fields shared with the layer.
    m_piece.GetPatternInfo().SetPatName(m_fields.name);
    take(m_piece);
    if (m_fields.all) {
        // If the selected piece is in the layer, it takes the same values again.
        for (int i = 0; i < m_layer.GetCount(); ++i) take(*m_layer.GetAt(i));
    }
    // The group name joins the list once; a name already in it is not added again.
    if (std::find(m_groups.begin(), m_groups.end(), m_fields.group) == m_groups.end()) {
        m_groups.push_back(m_fields.group);
    }
    return true;
}
