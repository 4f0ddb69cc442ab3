#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KFile;

// Version gates of the older marker file. The file's version is a double and
// every gate compares it as one.
namespace KMakVersion {
constexpr double kRejected = 1.0;          // refused with a message
constexpr double kUnitIndex = 10.0;        // header starts with the current unit
constexpr double kPlacedFourDoubles = 4.0; // placed pieces below: four doubles, not five
constexpr double kSizeThird = 6.0;         // sizes above: a third value
constexpr double kPieceTexts = 9.0;        // pieces from here: texts
constexpr double kPieceFull = 11.0;        // pieces from here: value a and the extra
constexpr double kMarkerLists = 12.0;      // markers from here: two double lists
constexpr double kMaterialPairs = 12.0;    // materials above: two pair lists
}  // namespace KMakVersion

// What every record of an older marker file reads through: the file, its
// version and the checks the format itself lacks. Counts are bounded by the
// bytes left, and every record made takes one from a budget as large as the
// file, so records that read no bytes (pieces of a version between 5 and 6)
// cannot multiply without end. Any failure fails the file; later reads then
// fail too.
class KMakReader {
public:
    KMakReader(KFile& file, double version);

    double GetVersion() const { return m_version; }

    bool ReadInt(int32_t& value);
    bool ReadDouble(double& value);
    bool ReadText(std::string& text);
    bool ReadBytes(void* data, size_t size);
    // A count of records of at least recordBytes each; zero or less means
    // none. A count the bytes left cannot hold fails.
    bool ReadCount(int32_t& count, size_t recordBytes);
    // A list stored as a count then that many doubles.
    bool ReadDoubles(std::vector<double>& values, int32_t count);
    // An index into a list of size entries; anything outside fails.
    bool CheckIndex(int32_t index, size_t size);
    bool Fail();
    bool ok() const;

    // A count, then that many records appended to list, each made with its
    // start values and read with context. Records read before a failure stay.
    template <class Record, class... Context>
    bool ReadList(std::vector<std::unique_ptr<Record>>& list, const Context&... context) {
        int32_t count = 0;
        if (!ReadCount(count, Record::MinBytes(m_version))) {
            return false;
        }
        list.reserve(list.size() + static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            if (!TakeRecord()) {
                return false;
            }
            auto record = std::make_unique<Record>();
            Record* read = record.get();
            list.push_back(std::move(record));
            if (!read->Read(*this, context...)) {
                return Fail();
            }
        }
        return true;
    }

private:
    bool TakeRecord();

    KFile& m_file;
    double m_version;
    size_t m_recordBudget;
};

// Resolves stored indexes into non-owning references of an owning list.
template <class Record>
bool ResolveIndexes(KMakReader& in, const std::vector<std::unique_ptr<Record>>& list,
                    std::vector<const Record*>& out) {
    int32_t count = 0;
    if (!in.ReadCount(count, sizeof(int32_t))) {
        return false;
    }
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t index = -1;
        if (!in.ReadInt(index) || !in.CheckIndex(index, list.size())) {
            return false;
        }
        out.push_back(list[static_cast<size_t>(index)].get());
    }
    return true;
}
