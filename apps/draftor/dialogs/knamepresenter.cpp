/*
 * Keeps the typed name and passes it to the setter when there is one; an empty name shows the
 * message and leaves both the kept name and the target unchanged.
 */
#include "apps/draftor/dialogs/knamepresenter.h"

#include "platform/ui/kprompt.h"

KNamePresenter::KNamePresenter(std::string name, Setter setter)
    : m_name(std::move(name)), m_setter(std::move(setter)) {}

bool KNamePresenter::Accept(const std::string& typed) {
    if (typed.empty()) {
        KPrompt::Message(kEmpty, kEmptyCaption, KPrompt::IconEnum::Information);
        return false;
    }
    m_name = typed;
    if (m_setter) {
        m_setter(typed);
    }
    return true;
}
