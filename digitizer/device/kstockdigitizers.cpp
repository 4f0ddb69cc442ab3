/*
 * Builds the stock profile list and writes it as the profiles file on first run.
 * WriteUnlessPresent fills a fresh list with Fill and serialises it into an in-memory file, and
 * only then touches the disk.
 */
#include "digitizer/device/kstockdigitizers.h"

#include <system_error>

#include "digitizer/device/digitalobjectarray.h"
#include "platform/file/kfile.h"

void KStockDigitizers::Fill(DigitalObjectArray& profiles) {
    // The new profile lands at index first, which is the count before adding, so selecting it
    // works whether or not the list already held profiles.
    const int first = profiles.GetDataCount();
    DigitalObject* tablet = profiles.AddData();
    tablet->SetName(kTextTabletName);
    tablet->SetFormat(kTextTabletFormat);
    // The default key table: the sixteen keys send their own names.
    tablet->SetInch(0);
    tablet->SetStep(kTextTabletCountsPerMillimetre);
    tablet->SetWidth(kTextTabletWidth);
    tablet->SetLength(kTextTabletLength);
    // Counts grow upwards from the lower left corner.
    tablet->SetUpLeft(0);
    tablet->GetSetting() = CPortSetting{2, 9600, 'N', 8, 1};
    profiles.SetCurrData(first);
}

int KStockDigitizers::WriteUnlessPresent(const std::filesystem::path& file) {
    std::error_code error;
    // When the check itself fails, exists reports false and the write is tried anyway.
    if (std::filesystem::exists(file, error)) return 1;
    DigitalObjectArray profiles;
    Fill(profiles);
    KFile out;
    if (!profiles.SaveFile(&out)) return 0;
    // A failure to create the folder is left to SaveAs, whose result decides the return.
    std::filesystem::create_directories(file.parent_path(), error);
    return out.SaveAs(file) ? 1 : 0;
}
