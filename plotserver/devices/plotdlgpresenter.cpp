/*
 * Backs the plot dialog: the plotter list comes from the profile array, and Setup copies the plot
 * values into a setup presenter and back again after OK.
 */
#include "plotserver/devices/plotdlgpresenter.h"

#include "plotserver/devices/plotui.h"
#include "plotserver/devices/poltsetuppresenter.h"
#include "plotserver/settings/poltobjectarray.h"

std::vector<std::string> PlotDlgPresenter::PlotterNames() const {
    std::vector<std::string> names;
    if (!List) return names;
    for (int i = 0; i < List->GetCount(); ++i) names.push_back(List->GetAt(i)->GetTypeName());
    return names;
}

int PlotDlgPresenter::CurrentPlotter() const { return List ? List->GetCurrent() : -1; }

void PlotDlgPresenter::SelectPlotter(int index) {
    if (List && index >= 0 && index < List->GetCount()) List->SetCurrent(index);
}

bool PlotDlgPresenter::Setup() {
    PlotUi* ui = PlotUi::Installed();
    if (!List || !ui) return false;
    PoltSetupPresenter setup;
    setup.Scale = Scale;
    // TopMargin carries XOffset and LeftMargin carries YOffset, in both directions.
    setup.TopMargin = XOffset;
    setup.LeftMargin = YOffset;
    setup.FontSize = FontSize;
    setup.FontFixed = 0;
    setup.List = List;
    if (!ui->RunSetupDialog(setup)) return false;
    Scale = setup.Scale;
    XOffset = setup.TopMargin;
    YOffset = setup.LeftMargin;
    FontSize = setup.FontSize;
    // After the setup dialog the range goes back to all pages.
    Open();
    return true;
}

void PlotDlgPresenter::Ok() {
    // A typed range counts only when all pages is unchecked.
    if (AllPages) RangeText.clear();
}
