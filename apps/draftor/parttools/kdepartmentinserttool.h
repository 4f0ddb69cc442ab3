#pragma once

#include <string>

#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kbasetool.h"

// Places a part file in the current frame: the insert command gives the
// path and makes the tool current (32900); Enter measures the part (nothing
// to place hands on to the forward tool at once); a dotted rectangle of its
// size follows the mouse; a click loads the part centred on the last mouse
// position, merges the sizes its formulas need into the system size table,
// names formula names still missing and hands on to the forward tool (5018).
class KDepartmentInsertTool : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 32900;
    static constexpr const char* kMissingNames = "变量 %s 没找到!";

    KDepartmentInsertTool(KDocument* document, KScrollView* view);
    ~KDepartmentInsertTool() override;
    KDepartmentInsertTool(const KDepartmentInsertTool&) = delete;
    KDepartmentInsertTool& operator=(const KDepartmentInsertTool&) = delete;

    void SetPath(const std::string& path) { m_path = path; }
    const std::string& GetPath() const { return m_path; }
    // The part's box in the frame's coordinates; empty (all 0) when none.
    void GetRect(double& l, double& t, double& r, double& b) const;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;

private:
    bool HasRect() const;
    bool HasMouse() const { return m_mouse.x != 0 || m_mouse.y != 0; }
    void Place();
    void ClearRect();

    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    KPoint m_mouse{0, 0};
    std::string m_path;
};
