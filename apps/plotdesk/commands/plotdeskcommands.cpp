/*
 * Carries out the main frame's job commands against the print queue, the job list that tracks the
 * current job, and the preview. Queue commands first check that the queue is usable; job commands
 * take the list's current job, act on it through the server's job interface, repaint the preview
 * and then refresh the list's rows. Messages go through KPrompt and file choices through
 * KFileChooser, so tests can answer both.
 */
#include "apps/plotdesk/commands/plotdeskcommands.h"

#include <string>

#include "apps/plotdesk/app/plotdesktitles.h"
#include "apps/plotdesk/list/kfilelist.h"
#include "apps/plotdesk/view/plotdeskviewcore.h"
#include "core/model/geometry/kmath.h"
#include "core/model/plot/kprinting.h"
#include "platform/ui/kfilechooser.h"
#include "platform/ui/kprompt.h"
#include "plotserver/interfaces/vzplotids.h"

namespace T = PlotdeskTitles;

namespace {

// Play states as the list shows them: 0 kept, 1 ready, 2 printing.
constexpr int32_t kPrintingState = 2;
constexpr int32_t kReadyState = 1;

// The call's result is not checked: a job whose state cannot be read counts as kept (0).
int32_t StateOf(IIPrintFile* job) {
    int32_t state = 0;
    job->get_PlayState(&state);
    return state;
}

}  // namespace

PlotdeskCommands::PlotdeskCommands(KPrinting& printing, KFileList& list, PlotdeskViewCore& view,
                                   std::function<void()> repaint)
    : m_printing(printing), m_list(list), m_view(view), m_repaint(std::move(repaint)) {}

void PlotdeskCommands::OnPlotSetting() {
    if (!m_printing.IsUsable()) return;
    m_printing.EditPOLT();
    m_repaint();
}

void PlotdeskCommands::OnPlot() {
    if (!m_printing.IsUsable()) return;
    const long count = m_printing.GetCount();
    if (count <= 0) return;
    // A lone job is played whatever its state except printing, so even a kept job plays.
    if (count == 1) {
        IIPrintFile* job = m_printing.GetAt(0);
        if (job && StateOf(job) == kPrintingState) {
            KPrompt::Message(T::kPrinting);
        } else {
            m_printing.Play(0);
        }
        return;
    }
    // With several jobs only the ready ones play, in queue order: states {0, 1} play index 1
    // alone; {0, 0} play nothing and ask for a ready job.
    bool played = false;
    for (int i = 0; i < count; ++i) {
        IIPrintFile* job = m_printing.GetAt(i);
        if (job && StateOf(job) == kReadyState) {
            m_printing.Play(i);
            played = true;
        }
    }
    if (!played) KPrompt::Message(T::kSetReady);
}

void PlotdeskCommands::OnImportPlt() {
    if (!m_printing.IsUsable()) return;
    std::string path;
    if (!KFileChooser::Open(T::kPltFilter, T::kPltExtension, path)) return;
    IIPrintFile* file = CreatePrintFile();
    // When no job object can be made, the command ends without a message.
    if (!file) return;
    // The server answers 1 for a file it cannot open or read: no empty job.
    if (file->ReadPLTFile(path.c_str()) != S_OK) {
        file->Release();
        KPrompt::Message(T::kOpenFailed, T::kOpenCaption, KPrompt::IconEnum::Warning);
        return;
    }
    m_printing.Add(file);  // the queue takes the reference
    // The rebuild comes first so the new job has a row; making it current then fits the preview,
    // and ZoomAll and the repaint show it.
    m_list.FillList();
    m_list.SetSelFile(file);
    m_view.ZoomAll();
    m_repaint();
}

void PlotdeskCommands::OnExportPlt() {
    if (!m_printing.IsUsable()) return;
    IIPrintFile* job = m_list.GetSelFile();
    if (!job) return;
    std::string path;
    // No name is offered, so the chooser starts empty.
    if (!KFileChooser::Save(T::kPltFilter, T::kPltExtension, std::string(), path)) return;
    if (!WritePLTFile(job, path)) {
        KPrompt::Message(T::kSaveFailed, T::kSaveCaption, KPrompt::IconEnum::Warning);
    }
}

void PlotdeskCommands::OnMirror() {
    IIPrintFile* job = m_list.GetSelFile();
    if (!job) return;
    job->MirrorUToD();
    m_repaint();
    // Every row is refreshed, since turning or mirroring changes the job's extent figures in its
    // row.
    m_list.UpdateRows(-1);
}

void PlotdeskCommands::OnRotate(double degrees) {
    IIPrintFile* job = m_list.GetSelFile();
    if (!job) return;
    job->Rotate(KMath::Radian(degrees));
    m_repaint();
    m_list.UpdateRows(-1);
}

void PlotdeskCommands::OnZoomAll() {
    // With no current job the zoom is skipped, leaving the preview unchanged.
    if (!m_list.GetSelFile()) return;
    m_view.ZoomAll();
    m_repaint();
}

void PlotdeskCommands::OnDeleteFile() {
    IIPrintFile* job = m_list.GetSelFile();
    if (!job) return;
    if (StateOf(job) == kPrintingState) {
        KPrompt::Message(T::kCannotDelete, T::kDeleteCaption, KPrompt::IconEnum::Error);
        return;
    }
    // The current job is dropped before removal, so the list never holds a pointer to a job gone
    // from the queue.
    m_list.SetSelFile(nullptr);
    m_printing.RemoveAt(m_printing.Find(job));
    m_list.FillList();
    m_repaint();
}

int PlotdeskCommands::BeginPrinting(long widthMm, long heightMm) {
    IIPrintFile* job = m_list.GetSelFile();
    if (!job) {
        KPrompt::Message(T::kChooseFile);
        return 0;
    }
    IIPrintFile* clone = nullptr;
    // The pages are counted on a clone that is released straight after; a failed clone yields 0
    // pages.
    job->Clone(&clone);
    if (!clone) return 0;
    const long pages = m_printing.GetHPPageNum(clone, widthMm, heightMm);
    clone->Release();
    return static_cast<int>(pages);
}

bool PlotdeskCommands::PrintPage(long hdc, long widthMm, long heightMm) {
    IIPrintFile* job = m_list.GetSelFile();
    if (!job) {
        KPrompt::Message(T::kChooseFile);
        return false;
    }
    // The queued job is printed by its index in the queue, found again for each page.
    m_printing.PrintHP(m_printing.Find(job), hdc, widthMm, heightMm);
    return true;
}
