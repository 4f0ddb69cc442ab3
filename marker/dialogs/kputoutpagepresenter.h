#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class KPutOutControl;

// The output switches 0 to 20 as check boxes, one table for the bed page
// and the system page. Switch 21 (the back bed) has no check box and is
// never written.
class KPutOutPagePresenter {
public:
    static constexpr int kCount = 21;
    struct Entry {
        int id;
        const char* caption;
    };
    // By switch number.
    static constexpr std::array<Entry, kCount> kEntries{{
        {2008, "款式名称"}, {2022, "面料组名称"}, {2020, "规格"},     {2000, "裁片名称"},
        {2025, "第几件裁片"}, {2021, "片数"},     {2009, "毛缝"},     {2005, "净缝"},
        {2006, "省褶标记"}, {2003, "扩展线标记"}, {10027, "填充标记"}, {10028, "止口线"},
        {10029, "网格标记"}, {2001, "丝绺线"},    {2024, "条格"},     {2035, "文本"},
        {10031, "缩水"},    {2040, "外接框"},     {2018, "排料说明"}, {2023, "排料规格明细"},
        {2026, "辅助线"},
    }};

    static int IdOfSwitch(int index) { return kEntries[static_cast<std::size_t>(index)].id; }
    // -1 for an id that is no check box of the pages.
    static int SwitchOfId(int id);

    void Load(const KPutOutControl& switches);
    void Store(KPutOutControl& switches) const;

    std::array<int32_t, kCount> m_states{};
};
