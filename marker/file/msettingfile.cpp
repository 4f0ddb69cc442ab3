/*
 * Loads and stores the marker settings file: a text unit name followed by the KMSystemVariable
 * record. It also makes the length unit with a given name current in a unit table.
 */
#include "marker/file/msettingfile.h"

#include "core/model/values/klenunittable.h"
#include "marker/model/settings/kmsystemvariable.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"

namespace msettingfile {

std::filesystem::path DefaultPath() { return KProgramFolder::Get() / "SysData" / "MSetting.dat"; }

bool Read(const std::filesystem::path& path, KMSystemVariable& settings, std::string& unitName) {
    KFile file;
    if (!file.Open(path)) return false;
    std::string name;
    KMSystemVariable read(settings);
    if (!file.ReadText(name) || !read.Load(&file)) return false;
    settings = read;
    unitName = name;
    return true;
}

bool Write(const std::filesystem::path& path, const KMSystemVariable& settings,
           const std::string& unitName) {
    KFile file;
    file.WriteText(unitName);
    // A record that fails to save returns before SaveAs, so nothing at the path is replaced.
    if (!settings.Save(&file)) return false;
    return file.SaveAs(path);
}

bool UseUnitNamed(KLenUnitTable& units, const std::string& name) {
    bool found = false;
    // The loop does not stop at a match, so each later match overrides the earlier one.
    for (int i = 0; i < units.GetCount(); ++i) {
        if (units.GetAt(i)->GetUintName() == name) {
            units.SetCurrLenUnit(units.GetAt(i));
            found = true;
        }
    }
    return found;
}

}  // namespace msettingfile
