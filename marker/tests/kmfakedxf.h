#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The DXF component's document class registered in this process for the
// import tests, in one of two forms: a fake whose document holds the pieces
// given (every read succeeds, or every read fails), or the component's own
// class reading real files. The component's interfaces stay in
// kmfakedxf.cpp.
struct KMFakeDxfText {
    double x = 0;
    double y = 0;
    double angle = 0;
    std::string text;
};

struct KMFakeDxfPiece {
    std::string group;
    std::string name;
    std::string size = "M";
    std::vector<double> cut;  // x, y pairs
    std::vector<double> grain;
    std::vector<KMFakeDxfText> texts;
};

class KMFakeDxf {
public:
    // The fake document.
    KMFakeDxf(const std::string& style, const std::vector<KMFakeDxfPiece>& pieces,
              bool readFails = false);
    // The component's own document class.
    KMFakeDxf();
    KMFakeDxf(const KMFakeDxf&) = delete;
    KMFakeDxf& operator=(const KMFakeDxf&) = delete;
    ~KMFakeDxf();

    // Paths the fake documents were asked to read.
    const std::vector<std::string>& ReadPaths() const;

    // The component's sample file (two pieces in two groups) written as
    // BDXF by the component's writer; false when it could not be.
    static bool WriteSampleBdxf(const std::filesystem::path& path);

private:
    uint32_t m_cookie = 0;
};
