#pragma once

#include <vector>

#include "core/model/base/kobject.h"
#include "core/model/geometry/kpointlist.h"

// An object made of two coordinate lists whose points join into segments as
// the pieces say (an open chain, a closed outline or separate pairs): the
// operations that differ only in how the points join. World millimetres; the
// lists are public, callers read and fill them directly and keep them the
// same size.
class KVertexList : public KObject {
public:
    ~KVertexList() override;

    void Move(double dx, double dy) override;
    void Rotate(double cx, double cy, double angle) override;
    void Rect(double& left, double& top, double& right, double& bottom) const override;
    bool PtInRect(double left, double top, double right, double bottom) const override;
    bool IsOnBox(double left, double top, double right, double bottom) const override;
    // The double-tolerance pick test stays false; these objects are picked
    // with the integer tolerance below.
    using KObject::PtIsOn;
    // Pick test against every segment (the closing one of an outline
    // included), tolerance in device pixels.
    virtual bool PtIsOn(KDC* dc, double x, double y, int tolerance) const;
    int FindPoint(double x, double y) const override;
    void Symmetry(double x1, double y1, double x2, double y2) override;
    void GetCenter(double* x, double* y) const override;
    // The base part, then the points.
    bool Save(KFile* file, KReadData* data) const override;
    bool Load(KFile* file, KReadData* data) override;
    // With fewer than 2 points nothing is drawn; a producing rule draws in
    // place of the points.
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override;

    std::vector<double> m_x;
    std::vector<double> m_y;

protected:
    explicit KVertexList(KPointList::Pieces pieces);
    // A free, unnamed object with the other's points.
    KVertexList(const KVertexList& other);
    // Takes the points only.
    KVertexList& operator=(const KVertexList& other);

    KPointList::Pieces GetPieces() const { return m_pieces; }

private:
    // The segments with the current pen.
    virtual void DrawVertices(KDC* dc) const = 0;

    KPointList::Pieces m_pieces;
};
