#pragma once

#include <vector>

#include "core/model/base/kobject.h"

class KDPoint;

// The grain line of a digitized piece: two points of the piece's point table
// (not owned), null in a new line.
class KDLine : public KObject {
public:
    static const KRuntimeClass classRecord;
    static constexpr int kObjectID = 2;

    KDLine() = default;
    KDLine(KDPoint* head, KDPoint* tail) : m_head(head), m_tail(tail) {}
    ~KDLine() override;

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    std::unique_ptr<KObject> Clone(KReadCopyData*) const override { return nullptr; }
    int GetObjectID() const override { return kObjectID; }
    // Move the two referenced points.
    void Move(double dx, double dy) override;
    void Rotate(double cx, double cy, double angle) override;
    bool PtInRect(double, double, double, double) const override { return false; }
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    void DrawUnActive(KDC* dc) const override { Draw(dc); }
    void DrawDelete(KDC* dc) const override;

    // Leaves the line as it is.
    virtual KDLine& operator=(const KDLine& other);
    using KObject::PtIsOn;
    virtual bool PtIsOn(KDC* dc, double x, double y) const;
    using KObject::Save;
    using KObject::Load;
    virtual bool Save(KFile* file) const;
    virtual bool Load(KFile* file, double version);

    KDPoint* GetHead() const { return m_head; }
    KDPoint* GetTail() const { return m_tail; }
    void SetHead(KDPoint* head) { m_head = head; }
    void SetTail(KDPoint* tail) { m_tail = tail; }

private:
    // The ends that are set, head first.
    std::vector<KDPoint*> Ends() const;

    KDPoint* m_head = nullptr;
    KDPoint* m_tail = nullptr;
};
