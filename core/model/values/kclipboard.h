#pragma once

#include "core/model/values/kparamtypea.h"

// The in-process clipboard of the tools: a list of typed values and a format
// number, reachable only while it is open. The registry holds the one
// instance. Format 1 is a list of point grading rules; the tools put owned
// copies of the rules on it (KPARAMTYPE::SetObject), so a paste never
// reaches into data that was deleted since the copy.
class KClipBoard {
public:
    static constexpr long kFormatPointGrading = 1;

    KClipBoard() = default;
    KClipBoard(const KClipBoard&) = delete;
    KClipBoard& operator=(const KClipBoard&) = delete;
    ~KClipBoard();

    void OpenClipBoard() { m_open = 1; }
    void CloseClipBoard() { m_open = 0; }
    // 1 when the list holds nothing, open or not.
    int IsEmpty() const { return m_data.GetCount() == 0 ? 1 : 0; }
    // The list while open, null while closed.
    KPARAMTYPEA* GetData() { return m_open ? &m_data : nullptr; }
    // Deletes the entries; only while open.
    void EmptyData();
    void SetFormat(long format) { m_format = format; }
    long GetFormat() const { return m_format; }

private:
    int32_t m_open = 0;
    long m_format = 0;
    KPARAMTYPEA m_data;
};
