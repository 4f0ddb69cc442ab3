/*
 * Keeps the digitizer document's file state around the base document's layer. Modified state is
 * found by serialising the layer and comparing the result with the bytes stored at the last new,
 * open or save, so no change flag is kept. New empties the layer in place, while open loads into a
 * separate layer and swaps it in. Saves write the bytes first and only then take the path. The
 * constructor sets a global pointer to the document and the destructor clears it.
 */
#include "apps/traceboard/document/chxrinputmanagerdoc.h"

#include <cerrno>
#include <new>

#include "apps/traceboard/app/traceboardtitles.h"
#include "apps/traceboard/document/traceboardviewhost.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/tools/kbasedoc.h"
#include "platform/file/kfile.h"
#include "platform/ui/kcommandguard.h"
#include "platform/ui/kfilechooser.h"
#include "platform/ui/kprompt.h"

namespace {
CHXRInputManagerDoc* g_document = nullptr;
}

CHXRInputManagerDoc::CHXRInputManagerDoc(KBaseDoc& base) : m_base(base) {
    g_document = this;
    // The starting layer counts as saved, so a fresh document is not modified.
    m_cleanBytes = SavedBytes();
}

CHXRInputManagerDoc::~CHXRInputManagerDoc() {
    // The layer belongs to the base document, which outlives this one, so it is emptied here.
    GetLayer().Empty();
    // Cleared only while it still points here, so a later document's pointer is kept.
    if (g_document == this) g_document = nullptr;
}

CHXRInputManagerDoc* CHXRInputManagerDoc::GetDoc() {
    return g_document;
}

KDLayer& CHXRInputManagerDoc::GetLayer() const {
    return *m_base._GetDLayer();
}

std::string CHXRInputManagerDoc::SavedBytes() const {
    return BytesOf(GetLayer());
}

std::string CHXRInputManagerDoc::BytesOf(const KDLayer& layer) {
    KFile file;
    layer.Save(&file);
    return file.Bytes();
}

bool CHXRInputManagerDoc::IsModified() const {
    // Each call serialises the whole layer.
    return SavedBytes() != m_cleanBytes;
}

bool CHXRInputManagerDoc::OnNewDocument() {
    GetLayer().Empty();
    m_path.clear();
    // Taken after emptying, so a new document starts unmodified.
    m_cleanBytes = SavedBytes();
    if (m_host) m_host->RefreshPieceList();
    return true;
}

bool CHXRInputManagerDoc::OnOpenDocument(const std::string& path) {
    try {
        KFile file;
        if (!file.Open(path)) {
            // The errno left by the failed open chooses the message.
            KCommandGuard::TellOpenFailed(errno);
            return false;
        }
        // The file loads aside with what counts as its saved bytes; the
        // document takes them over by swaps, which cannot fail.
        KDLayer loaded;
        // Any result but 1 counts as damaged; the document is untouched because loading went into
        // a separate layer.
        if (loaded.Load(&file) != 1) {
            KPrompt::Message(kDamaged, TraceboardTitles::kAppTitle, KPrompt::IconEnum::Warning);
            return false;
        }
        std::string openedPath = path;
        // Taken from the loaded layer before the swap, so the opened document starts unmodified.
        std::string cleanBytes = BytesOf(loaded);
        const auto exchange = [&] {
            GetLayer().Swap(loaded);
            m_path.swap(openedPath);
            m_cleanBytes.swap(cleanBytes);
        };
        exchange();
        try {
            ShowOpened();
        } catch (const std::bad_alloc&) {
            // Swapping again restores the previous layer, path and bytes; the rethrow reaches the
            // outer handler, which reports running out of memory.
            exchange();  // the open document comes back
            ShowOpened();
            throw;
        }
    } catch (const std::bad_alloc&) {
        KCommandGuard::TellOutOfMemory(TraceboardTitles::kAppTitle);
        return false;
    }
    return true;
}

void CHXRInputManagerDoc::ShowOpened() {
    if (m_host && m_host->HasView()) {
        m_host->ZoomFull();
        m_host->RefreshPieceList();
    }
}

bool CHXRInputManagerDoc::OnSaveDocument(const std::string& path) {
    // The bytes are taken once, so the clean copy matches exactly what was written.
    const std::string bytes = SavedBytes();
    if (!SaveFileAtomically(path, bytes)) {
        KPrompt::Message(kSaveFailed, TraceboardTitles::kAppTitle, KPrompt::IconEnum::Warning);
        return false;
    }
    // The path and clean bytes change only after a successful write.
    m_path = path;
    m_cleanBytes = bytes;
    return true;
}

bool CHXRInputManagerDoc::DoFileSave() {
    // A document without a path goes through Save As.
    return m_path.empty() ? DoSaveAs() : OnSaveDocument(m_path);
}

bool CHXRInputManagerDoc::DoSaveAs() {
    const std::string suggested =
        m_path.empty() ? std::string(TraceboardTitles::kNewFileName) : m_path;
    std::string path;
    if (!KFileChooser::Save(TraceboardTitles::kFileFilter, TraceboardTitles::kFileExtension,
                            suggested, path)) {
        return false;
    }
    return OnSaveDocument(path);
}

bool CHXRInputManagerDoc::SaveModified() {
    if (!IsModified()) return true;
    // Yes saves and returns that result, so a cancelled or failed save also gives false; No
    // discards the changes.
    switch (KPrompt::AskWithCancel(kSaveQuestion, kSaveCaption)) {
    case KPrompt::AnswerEnum::Yes:
        return DoFileSave();
    case KPrompt::AnswerEnum::No:
        return true;
    case KPrompt::AnswerEnum::Cancel:
        break;
    }
    return false;
}
