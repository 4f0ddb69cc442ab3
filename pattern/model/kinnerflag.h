#pragma once

#include "pattern/model/kflagdata.h"

// A mark inside a piece at one of its points: a cross, a circled cross, a
// line mark or a drill hole.
class KInnerFlag : public KFlagData {
public:
    static constexpr int kObjectID = 101;

    KInnerFlag();
    explicit KInnerFlag(KPoint* point);
    ~KInnerFlag() override;

    int GetObjectID() const override { return kObjectID; }
    bool Save(KFile* file, KReadData* data) const override;
    // The record is read whole before anything is taken; false when the file
    // is short or corrupt.
    bool Load(KFile* file, KReadData* data) override;

    std::unique_ptr<KFlagData> CloneFlag(KReadCopyData* copy) const override;
    // A mark without its point has an empty shape.
    int CreateComline(KComline& target) const override;
    // Cut type 0 (2 for a drill hole), the type, then its values; types
    // beyond the table are only stored.
    void InitFlagType(int type) override;
    void AttachPAT(void*) override {}
    int GetDataCount() const override;
    std::vector<std::string> EnumFlagType() const override;

protected:
    const char* NameCaption() const override { return "名称"; }
    const char* NameText() const override { return "内部标记"; }
};
