#pragma once

#include "pattern/model/kflagdata.h"

class KPattern;
class KPolygon;

// A notch on the cut outline of a piece, pointing into it. Its point is a
// point of the piece; two further references (two points, or a line or
// curve first) give its direction. The notch needs its piece to reach the
// piece's outlines.
class KOuterFlag : public KFlagData {
public:
    static constexpr int kObjectID = 102;

    KOuterFlag();
    explicit KOuterFlag(KPoint* point);
    KOuterFlag(KPoint* point, KObject* first, KObject* second);
    ~KOuterFlag() override;

    int GetObjectID() const override { return kObjectID; }
    bool Save(KFile* file, KReadData* data) const override;
    bool Load(KFile* file, KReadData* data) override;

    std::unique_ptr<KFlagData> CloneFlag(KReadCopyData* copy) const override;
    // Places the notch on the cut outline and builds its shape there; 0 with
    // an empty shape when the placement finds no place on the outline.
    int CreateComline(KComline& target) const override;
    // Type 8 becomes a V of width 2 and length 3; types beyond are only
    // stored.
    void InitFlagType(int type) override;
    void AttachPAT(void* piece) override;
    KPattern* GetPattern() const { return m_pattern; }
    int GetDataCount() const override;
    std::vector<std::string> EnumFlagType() const override;

    KObject* GetFirstRef() const { return m_first; }
    // The direction references: two points, or a line or curve and none.
    void SetRefs(KObject* first, KObject* second) {
        m_first = first;
        m_second = second;
    }
    KObject* GetSecondRef() const { return m_second; }

    bool RefersTo(const KObject* object) const override;
    void ReplaceObject(const KObject* from, KObject* to) override;
    void Collect(KReadData* data) const override;

    // Empties the target and builds the type's shape at F turned by the
    // angle (type 0 at the notch's own point, unturned).
    void _CreateOuterFlagPoint(KComline& target, double fx, double fy, double angle) const;

protected:
    const char* NameCaption() const override { return "对象名称"; }
    const char* NameText() const override { return "外部标记"; }

private:
    // The place F on the cut outline and the direction; false when no place
    // is found.
    bool PlaceOnOutline(const KPolygon& clean, const KPolygon& cut, bool cleanPiece, double& fx,
                        double& fy, double& angle) const;

    KObject* m_first = nullptr;   // not owned
    KObject* m_second = nullptr;  // not owned
    KPattern* m_pattern = nullptr;  // not owned
};
