#pragma once

#include <string>
#include <string_view>

class KLenUnit;
class KMaker;
class KMaterial;
class KPATGridModel;

// The stripe layout of the selected bed's fabric: the stripe margins and
// widths in the display unit, and a grid row per sub-stripe of either
// direction with its colour and its own width (the fabric keeps cumulative
// positions). Only OK changes the fabric.
class KPATSubtripPresenter {
public:
    static constexpr int kIdDialog = 194;
    static constexpr const char* kCaption = "设置网格";
    static constexpr int kIdMarginX = 1007;
    static constexpr const char* kMarginXLabel = "横向边距";
    static constexpr int kIdMarginY = 1008;
    static constexpr const char* kMarginYLabel = "纵向边距";
    static constexpr int kIdStripX = 1009;
    static constexpr const char* kStripXLabel = "横向条格宽度";
    static constexpr int kIdStripY = 1010;
    static constexpr const char* kStripYLabel = "纵向条格宽度";
    static constexpr int kIdFirstUnit = 1049;  // to 1052, one per edit
    static constexpr int kIdGridPlace = 1085;
    static constexpr int kIdGrid = 1;
    static constexpr const char* kNoUnit = "毫米";
    static constexpr int kColumns = 5;
    static constexpr int kMinRows = 20;
    static constexpr int kRowHeight = 24;
    static constexpr int kHeaderHeight = 20;
    enum Column { kIndex = 0, kXColor = 1, kXWidth = 2, kYColor = 3, kYWidth = 4 };

    // The controller is not owned; null stands for none.
    explicit KPATSubtripPresenter(KMaker* maker) : m_maker(maker) {}

    // The unit labels' text: the display unit's name, empty without one.
    std::string UnitName() const;
    // The four values from the selected bed's fabric; false (values 0)
    // without a controller, layer or bed.
    bool Load();
    // The header, a row per sub-stripe of the longer direction and one
    // more, at least 20; each column a fifth of the client width. The grid
    // stays empty when Load found no fabric.
    void FillGrid(KPATGridModel& grid, int clientWidth) const;
    // The edits' texts: each must be a number, else the refusal is shown and
    // nothing is taken (the dialog stays open).
    bool TakeValues(std::string_view marginX, std::string_view marginY, std::string_view stripX,
                    std::string_view stripY);
    // The values and the grid into the fabric of the selected bed: rows of
    // width 0 are dropped, negative widths count by their size. Nothing
    // without a bed.
    void Store(const KPATGridModel& grid) const;

    double m_dMarginX = 0;
    double m_dMarginY = 0;
    double m_dStripX = 0;
    double m_dStripY = 0;

private:
    KMaterial* Fabric() const;
    const KLenUnit* Unit() const;
    double Out(double mm) const;
    double In(double shown) const;

    KMaker* m_maker;
    bool m_loaded = false;
};
