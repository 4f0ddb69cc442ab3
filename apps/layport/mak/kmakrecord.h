#pragma once

#include <cstdint>
#include <string>

class KMakReader;

// The head some records of the older marker file begin with: a record
// version, then a name and up to three values as that version says.
class KMakRecord {
public:
    virtual ~KMakRecord() = default;

    const std::string& GetName() const { return m_name; }
    int32_t GetP() const { return m_p; }
    int32_t GetQ() const { return m_q; }
    int32_t GetR() const { return m_r; }

protected:
    // Record version 1: name and p; 2: name, p, q and r; any other: nothing.
    bool ReadHead(KMakReader& in);

private:
    std::string m_name;
    int32_t m_p = 1;
    int32_t m_q = 0;
    int32_t m_r = 0;
};
