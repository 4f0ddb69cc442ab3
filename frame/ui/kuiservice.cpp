/*
 * Supplies the cancelling defaults of KUiService and the process-wide slot for the installed
 * service. Every entry and choice answers 0 or false and leaves its out-arguments untouched, the
 * chosen filter answers 1, and the cursor call does nothing. Current hands out the installed
 * service, or else a base instance that is built on first use, so callers always get a usable
 * reference and never null.
 */
#include "frame/ui/kuiservice.h"

namespace {
// The one installed service, not owned here; nothing in this file deletes it.
KUiService* g_installed = nullptr;
}  // namespace

// A service destroyed while installed clears the slot, so Current falls back to the cancelling
// base instead of a dangling pointer. Destroying any other service leaves the slot alone.
KUiService::~KUiService() {
    if (g_installed == this) {
        g_installed = nullptr;
    }
}

int KUiService::EditData(KData*, KData*) {
    return 0;
}

bool KUiService::ChooseOpenFile(const std::string&, const std::string&, const std::string&,
                                std::string&) {
    return false;
}

bool KUiService::ChooseSaveFile(const std::string&, const std::string&, const std::string&,
                                const std::string&, std::string&) {
    return false;
}

int KUiService::GetChosenFilter() {
    return 1;
}

bool KUiService::EnterPassword(std::string&) {
    return false;
}

void KUiService::SetCursorId(unsigned) {}

int KUiService::ChooseLinkType(int&) { return 0; }
int KUiService::ChooseDingchangType(int&) { return 0; }
int KUiService::ChoosePointMarkType(int&) { return 0; }
int KUiService::ChooseZoomScale(double&) { return 0; }
int KUiService::ChoosePATCopy(bool&, bool&) { return 0; }

int KUiService::ChoosePointMarkCopy(uint32_t&, double&) { return 0; }
int KUiService::EditText(std::string&) { return 0; }
int KUiService::EditMeasureData(int, std::vector<KMeasureItem>&, std::string&) { return 0; }
int KUiService::EditSew(KSewData&, KSewInfo*, int, KSewAnswer&) { return 0; }
int KUiService::EditInnerSew(KSewData&, KSewInfo*, int, KSewAnswer&) { return 0; }
int KUiService::EditFlags(const std::vector<KFlagData*>&, int) { return 0; }
int KUiService::EditSymbol(KSymbolData&) { return 0; }

// By default the several-symbol form delegates to the single form, so an override of EditSymbol
// also serves it.
int KUiService::EditSymbols(KSymbolData& symbol, bool) { return EditSymbol(symbol); }
int KUiService::EditZhiKouLine(KZhiKouLineData&) { return 0; }
int KUiService::EditNet(KNetData&) { return 0; }
int KUiService::EditShrink(double&, double&) { return 0; }
int KUiService::EditSimulate(int&) { return 0; }
int KUiService::ViewPatMeasure(int, KFrame*, const std::vector<KMeasureItem>&) { return 0; }
int KUiService::SelectPattern(const std::vector<KPattern*>&, KPattern*&) { return 0; }
int KUiService::SelectSplitPart(const KVertexList*, const KVertexList*, bool, const std::string&, bool&, bool&) {
    return 0;
}

void KUiService::Install(KUiService* service) {
    g_installed = service;
}

KUiService* KUiService::Installed() {
    return g_installed;
}

KUiService& KUiService::Current() {
    // Lives until program exit. Being a plain base instance, it answers every request by
    // cancelling.
    static KUiService cancelling;
    return g_installed ? *g_installed : cancelling;
}
