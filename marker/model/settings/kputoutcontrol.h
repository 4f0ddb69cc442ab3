#pragma once

#include <array>
#include <cstdint>

class KFile;

// The 22 output switches (numbered 0 to 21) that decide what the piece
// drawing, the bed drawing and the plots show. Every bed has one; the
// system variables hold the defaults for new beds.
class KPutOutControl {
public:
    static constexpr int kCount = 22;
    // What each switch shows.
    enum Switch {
        kStyleName = 0,
        kGroupName = 1,
        kSizeName = 2,
        kPieceName = 3,
        kSuitNumber = 4,
        kCopyCount = 5,
        kOuterOutline = 6,
        kCleanOutline = 7,
        kFlags = 8,
        kFlagLines = 9,
        kFillLines = 10,
        kZhikouLines = 11,
        kNetLines = 12,
        kGrainLine = 13,
        kStripes = 14,
        kTexts = 15,
        kShrink = 16,
        kFrame = 17,
        kHeader = 18,
        kSizeList = 19,
        kSplits = 20,
        // The back bed is drawn.
        kBackBed = 21,
    };

    KPutOutControl();
    KPutOutControl(const KPutOutControl& other) = default;
    KPutOutControl& operator=(const KPutOutControl& other) = default;
    virtual ~KPutOutControl();

    // Nothing outside 0 .. 21.
    void SetAt(int i, int32_t on);
    int32_t GetAt(int i) const;
    bool IsOn(int i) const { return GetAt(i) != 0; }

    // The standalone record: f64 3.0, then the 22 switches.
    bool Save(KFile* file) const;
    // Version preset 1.0; switches 0 to 19 always, 20 when the version is
    // above 1, 21 from 3. False and unchanged on a short record.
    bool Load(KFile* file);

    std::array<int32_t, kCount> m_switches{};
};
