#pragma once

#include "apps/draftor/dialogs/knamepresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class KFrame;
class KLayer;
class QLineEdit;

// The naming dialog: "名称" and edit 1042; OK keeps it open on an empty name.
class KNameDialog : public KBaseDialog {
public:
    KNameDialog(int templateId, KNamePresenter presenter, QWidget* parent);
    const KNamePresenter& GetPresenter() const { return m_presenter; }
    void accept() override;

private:
    KNamePresenter m_presenter;
    QLineEdit* m_name;
};

// Template 168: names a design frame.
class KFrameNameDlg : public KNameDialog {
public:
    static constexpr int kTemplate = 168;
    explicit KFrameNameDlg(KFrame* frame, QWidget* parent = nullptr);
};

// Template 6041: names the style (the layer).
class KLayerNameDlg : public KNameDialog {
public:
    static constexpr int kTemplate = 6041;
    explicit KLayerNameDlg(KLayer* layer, QWidget* parent = nullptr);
};
