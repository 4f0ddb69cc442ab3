#pragma once

#include <array>
#include <functional>

#include "apps/draftor/dialogs/ksyscolorpage.h"
#include "apps/draftor/dialogs/ksysotherpage.h"
#include "apps/draftor/dialogs/ksyspathpage.h"
#include "apps/draftor/dialogs/ksyspatternpage.h"
#include "drafttools/widgets/kbasedialog.h"

class KSystemSetting;
class QListWidget;
class QStackedWidget;

// The settings sheet "系统设置": a page list beside the four pages colour,
// piece, path and other. A page takes its copy of the record when it is
// first shown; OK checks the numbers of every shown page (a refused one is
// shown again and the sheet stays open) and then writes only the shown
// pages into the record. Cancel changes nothing.
class KSysDataSetting : public KBaseDialog {
public:
    static constexpr const char* kTitle = "系统设置";
    static constexpr int kPageCount = 4;
    static constexpr const char* kPageListName = "pages";

    KSysDataSetting(KSystemSetting& setting, QWidget* parent = nullptr);

    // Shows the page (0 colour, 1 piece, 2 path, 3 other), building it on
    // its first showing.
    void ShowPage(int index);
    int GetCurrentPage() const;
    QWidget* GetPage(int index) const { return m_pages[static_cast<size_t>(index)]; }

    void accept() override;

private:
    QWidget* BuildColorPage();
    QWidget* BuildPatternPage();
    QWidget* BuildPathPage();
    QWidget* BuildOtherPage();
    // The shown pages' controls into their presenters.
    void ReadControls();

    KSystemSetting& m_setting;
    QListWidget* m_list;
    QStackedWidget* m_stack;
    std::array<QWidget*, kPageCount> m_pages{};
    std::array<QWidget*, kPageCount> m_placeholders{};
    KSysColorPage m_color;
    KSysPatternPage m_pattern;
    KSysPathPage m_path;
    KSysOtherPage m_other;
};
