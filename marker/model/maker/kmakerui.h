#pragma once

#include <string>

class KAuxLinePresenter;
class KCopyModePresenter;
class KHemPresenter;
class KMeasureListPresenter;
class KMBed;
class KMTextPresenter;
class KRotateTipPresenter;

// The dialogs the controller's entry points and the marker tools run,
// without widget code: the program installs its own (the Qt one); without
// one every dialog answers Cancel. Each Run edits what it is given in place
// and answers true on OK.
class KMakerUi {
public:
    virtual ~KMakerUi();

    // The system-settings sheet over the controller's settings and units.
    virtual bool RunSystemSheet() = 0;
    // The bed-data sheet on the given bed, page 0 (bed) or 1 (fabric).
    virtual bool RunBedSheet(KMBed* bed, int page) = 0;
    virtual bool RunPieceSetting() = 0;
    virtual bool RunStripeDialog() = 0;
    virtual bool RunImportDialog() = 0;
    virtual bool RunUpdateDialog() = 0;
    virtual bool RunBackBedDialog() = 0;

    // The tools' prompts: each runs its dialog over the presenter, which
    // holds the values in and out; true on OK.
    virtual bool RunTextDlg(KMTextPresenter& presenter) = 0;
    virtual bool RunCopyModeDlg(KCopyModePresenter& presenter) = 0;
    virtual bool RunRotateTip(KRotateTipPresenter& presenter) = 0;
    virtual bool RunHemDlg(KHemPresenter& presenter) = 0;
    virtual bool RunAuxLineDlg(KAuxLinePresenter& presenter) = 0;
    virtual bool RunMeasureList(KMeasureListPresenter& presenter) = 0;
    // The view's cursor: the picture of a tool's cursor id.
    virtual void SetCursorId(unsigned id) = 0;
    // The password of a protected file, typed masked; false when cancelled.
    virtual bool AskPassword(std::string& password) = 0;
};
