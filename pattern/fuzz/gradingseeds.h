#pragma once

#include <filesystem>

// Writes the seeds of the grading-record fuzz target into <folder>/gradingrecord/:
// the sample tables, then a seam record and grading data referring to them.
// False when a seed could not be written.
bool WriteGradingSeeds(const std::filesystem::path& folder);
