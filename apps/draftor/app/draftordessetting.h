#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class KSystemSetting;

// The design settings file "SysData/DesSetting.dat" beside the program: the
// whole KSystemSetting record, little-endian, no magic. Fields 1 to 22 as
// 32-bit numbers (88 bytes), the four folders as texts (32-bit byte length,
// GBK, no terminator), the 60 font bytes, the inner mark and outer notch
// types, the seam allowance (double), then the flags in the stored order
// 32, 34, 37, 35, 33, 36, 31, 38: 212 bytes plus the folder names.
namespace DraftorDesSetting {

inline constexpr const char* kFolder = "SysData";
inline constexpr const char* kFileName = "DesSetting.dat";
inline constexpr size_t kFixedBytes = 212;

std::filesystem::path DefaultPath();

// The record as the file holds it; false when a folder name is no GBK text.
bool Write(const KSystemSetting& setting, std::string& bytes);
// Reads the bytes into the record. A file that ends between two fields
// keeps the later fields as they were (older, shorter files); one cut inside
// a field, a text longer than what is left or not GBK is damaged: every
// field is restored and the answer is false.
bool Read(std::string_view bytes, KSystemSetting& setting);

// The autosave timer's period for the interval in minutes, computed in 64
// bits and held to the timer's largest; 0 for no autosave.
int AutoSaveIntervalMs(int32_t minutes);

}  // namespace DraftorDesSetting

// 1 when the file was written whole (atomically: a failed save keeps the old
// file), 0 otherwise.
int SaveDesSetting(const KSystemSetting& setting);
int SaveDesSetting(const KSystemSetting& setting, const std::filesystem::path& path);
// 1 when the file was read; 0 when it is missing (the record unchanged) or
// damaged (the record restored).
int LoadDesSetting(KSystemSetting& setting);
int LoadDesSetting(KSystemSetting& setting, const std::filesystem::path& path);
