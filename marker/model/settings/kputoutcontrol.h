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
    // Switch 21: the back bed is drawn.
    static constexpr int kBackBed = 21;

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
