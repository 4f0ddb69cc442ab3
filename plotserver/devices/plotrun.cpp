/*
 * Runs the plot dialog on the job's values and writes back what it returned. It then spools the
 * chosen pages and hands the files to a send window with the current profile's port.
 */
#include "plotserver/devices/plotrun.h"

#include <filesystem>
#include <vector>

#include "plotserver/devices/plotdlgpresenter.h"
#include "plotserver/devices/plotui.h"
#include "plotserver/output/plotjob.h"
#include "plotserver/settings/poltobjectarray.h"

int PlotRun::Run(const std::shared_ptr<PlotJob>& job, IIPrintFile* file) {
    PlotUi* ui = PlotUi::Installed();
    PlotDlgPresenter dialog;
    dialog.Scale = job->GetScale();
    dialog.XOffset = job->GetXOffset();
    dialog.YOffset = job->GetYOffset();
    dialog.FontSize = job->GetFontSize();
    dialog.List = job->GetPoltArray();
    // Without a UI, or on Cancel, the job keeps its values.
    if (!ui || !ui->RunPlotDialog(dialog)) return 1;
    // What was entered under "设置..." counts for this plot.
    job->SetScale(dialog.Scale);
    job->SetOffsets(dialog.XOffset, dialog.YOffset);
    job->SetFontSize(dialog.FontSize);

    PoltObjectArray* list = job->GetPoltArray();
    const PoltObject* profile = list ? list->GetCurrentProfile() : nullptr;
    if (!profile) return 0;
    std::vector<std::filesystem::path> files;
    if (!job->Spool(dialog.RangeText, files)) return 0;

    PlotUi::SendRequest request;
    request.setting = *profile->GetPortSetting();
    // When ChooseKind refuses the output kind and port, the run ends here with 1, nothing is sent,
    // and the spool files stay on disk.
    if (!PlotSender::ChooseKind(profile->OutputKind, request.setting.Port, request.kind)) return 1;
    request.file = file;
    for (const std::filesystem::path& path : files) request.files.emplace_back(job, path.string());
    ui->OpenSendWindow(std::move(request));
    return 1;
}
