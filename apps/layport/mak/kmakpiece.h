#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/layport/mak/kmakline.h"
#include "apps/layport/mak/kmakpieceextra.h"
#include "apps/layport/mak/kmaktext.h"

class KMakReader;

// One piece of one size in an older marker file. Which fields the file holds
// depends on its version; the others keep their start values.
class KMakPiece {
public:
    KMakPiece();
    ~KMakPiece();

    const std::string& GetName() const { return m_name; }
    int32_t GetA() const { return m_a; }
    int32_t GetB() const { return m_b; }
    int32_t GetC() const { return m_c; }
    int32_t GetD() const { return m_d; }
    double GetE() const { return m_e; }
    const KMakLine& GetCoarseLine() const { return m_coarse; }
    const KMakLine& GetCleanLine() const { return m_clean; }
    const KMakLine& GetGrainLine() const { return m_grain; }
    const std::vector<std::unique_ptr<KMakLine>>& GetInnerMarks() const { return m_innerMarks; }
    const std::vector<std::unique_ptr<KMakLine>>& GetMarkLines() const { return m_markLines; }
    const std::vector<std::unique_ptr<KMakText>>& GetTexts() const { return m_texts; }
    const KMakPieceExtra& GetExtra() const { return m_extra; }

    bool Read(KMakReader& in);
    // Pieces of a version between 5 and 6 read nothing at all.
    static size_t MinBytes(double version);

private:
    std::string m_name;
    int32_t m_a = 0;
    int32_t m_b = 1;
    int32_t m_c = 0;
    int32_t m_d = 0;
    double m_e = 1.0;
    KMakLine m_coarse;
    KMakLine m_clean;
    KMakLine m_grain;
    std::vector<std::unique_ptr<KMakLine>> m_innerMarks;
    std::vector<std::unique_ptr<KMakLine>> m_markLines;
    std::vector<std::unique_ptr<KMakText>> m_texts;
    KMakPieceExtra m_extra;
};
