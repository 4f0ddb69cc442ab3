#pragma once

class KMBed;

// The dialogs the controller's entry points run, without widget code: the
// program installs its own (the Qt one); without one every dialog answers
// Cancel. Each Run edits what it is given in place and answers true on OK.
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
};
