#pragma once

#include <QWidget>

class KColorButton;
class KMaker;

// "界面设置": the view background colour alone. The library offers the page,
// but the system setting sheet does not include it.
class KSysSettingPage1 : public QWidget {
public:
    static constexpr int kIdTemplate = 10001;
    static constexpr const char* kCaption = "界面设置";
    // Its button is the background button of KSysSettingPage2, alone.

    // The controller is not owned and must outlive the page.
    explicit KSysSettingPage1(KMaker& maker, QWidget* parent = nullptr);

    // Shows the settings' background colour.
    void OnInitDialog();
    // Stores the colour chosen.
    void OnOK();

private:
    KMaker& m_maker;
    KColorButton* m_ground;  // a child
};
