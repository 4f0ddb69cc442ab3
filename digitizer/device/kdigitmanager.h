#pragma once

#include <filesystem>

#include "digitizer/device/digitalcommands.h"
#include "digitizer/device/digitalobjectarray.h"

class KFile;

// Decodes digitizer records with the selected profile, the key bindings and
// the input scale (the ratio the traced drawing was made at: positions are
// divided by it). Bindings and scale live in "SysData/DigSetting", the
// profiles in "SysData/Digits.DST", both beside the program.
class KDigitManager {
public:
    static constexpr double kVersion = 1.0;

    // Default bindings, then the two settings files where they can be read.
    KDigitManager();
    virtual ~KDigitManager();

    // The thirteen default bindings: keys 0 1 2 3 4 5 8 9 B C D E F to
    // functions 1 2 3 4 5 6 9 11 12 13 14 15 16.
    void InitCommand();
    void InitDigitalObject() {}

    void SetScale(double scale) { m_scale = scale; }
    // 1.0 for a scale of 0.
    double GetScale() const;
    DigitalCommands& GetCommands() { return m_commands; }
    DigitalObjectArray& GetDigitObjectA() { return m_profiles; }
    // The current profile, or null.
    DigitalObject* GetSelDigit();
    const DigitalObject* GetSelDigit() const;
    // The board's size in millimetres of the traced drawing; 0 without a
    // selected profile.
    long GetMetricLength() const;
    long GetMetricWidth() const;

    // The record's function (-1 for an unbound key), key and position in
    // millimetres from the board's origin. 1 when decoded, 0 without a
    // profile or when the record does not fit its template.
    int DeCode(const std::string& record, long& function, char& key, double& x, double& y) const;
    // Millimetres to device counts with the selected profile.
    void IToD(double& x, double& y) const;

    // Runs the settings dialog on this manager: 1 after OK, else 0. The
    // dialog lives in the widgets library; the program installs it as the
    // editor. Without one nothing runs: 0.
    using Editor = int (*)(KDigitManager& manager);
    int EditDIGIT();
    static void InstallEditor(Editor editor);

    // The key settings file. Loading changes nothing unless the file is whole,
    // has the magic, as many bindings as are held and a finite scale.
    int SaveFile(KFile* file) const;
    int LoadFile(KFile* file);
    int SaveFile() const;
    int LoadFile();
    static std::filesystem::path FilePath();

private:
    double m_scale = 1.0;
    DigitalCommands m_commands;
    DigitalObjectArray m_profiles;
};
