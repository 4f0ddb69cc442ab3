#pragma once

#include <memory>
#include <vector>

#include "core/model/values/kparamtype.h"

// An owning list of typed values.
class KPARAMTYPEA {
public:
    KPARAMTYPEA() = default;
    KPARAMTYPEA(const KPARAMTYPEA&) = delete;
    KPARAMTYPEA& operator=(const KPARAMTYPEA&) = delete;
    ~KPARAMTYPEA();

    void Add(std::unique_ptr<KPARAMTYPE> param);
    // Puts param in place of entry index and hands the displaced entry back
    // to the caller.
    std::unique_ptr<KPARAMTYPE> SetAt(int index, std::unique_ptr<KPARAMTYPE> param);
    KPARAMTYPE* GetAt(int index) const { return m_params[static_cast<size_t>(index)].get(); }
    int GetCount() const { return static_cast<int>(m_params.size()); }
    // Deletes every entry.
    void Empty() { m_params.clear(); }

private:
    std::vector<std::unique_ptr<KPARAMTYPE>> m_params;
};
