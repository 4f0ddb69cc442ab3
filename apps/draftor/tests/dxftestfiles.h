#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// DXF and BDXF files for the import tests, written by the DXF component
// (its classes registered in the process) from plain descriptions. The
// component's interfaces stay in dxftestfiles.cpp.
struct DxfTestGrade {
    double x = 0, y = 0;
    std::string rule;
};

struct DxfTestPiece {
    std::string name = "前片";
    std::string group;
    std::string size;
    int count = 2;
    // x, y pairs; a line with no pairs is left out, with one pair it has a
    // single vertex.
    std::vector<double> cut, sew, grain, extra;
    std::vector<std::vector<double>> internal;
    std::vector<std::pair<double, double>> turns, drills, notches;
    std::vector<DxfTestGrade> grades;
};

struct DxfTestRule {
    std::string name;
    std::vector<std::pair<double, double>> deltas;
};

struct DxfTestFile {
    std::string units = "METRIC";
    std::vector<DxfTestPiece> pieces;
    // Written into a BDXF only.
    bool withSizeTable = false;
    std::vector<std::string> sizes;
    std::string sample;
    std::vector<DxfTestRule> rules;
    std::vector<std::string> groups;
};

// A ".bdxf" path writes BDXF. False when the component could not.
bool WriteDxfTestFile(const DxfTestFile& description, const std::filesystem::path& path);
