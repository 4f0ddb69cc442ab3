// Writes the seeds of the program's fuzz targets, saved by its own writers:
// pattern files into <folder>/kpd/, the layout and design settings files.
#include <filesystem>
#include <iostream>

#include "apps/draftor/app/draftordessetting.h"
#include "apps/draftor/app/draftorprocess.h"
#include "apps/draftor/fuzz/dxfseeds.h"
#include "pattern/file/kpatternenvelope.h"
#include "core/model/geometry/kline.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizerow.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"

// Writes seed files under the folder named by the first argument, each one saved through the
// program's own writers. It exits 2 without an argument, 1 when any write fails, and 0 when every
// write succeeds. Two pattern envelopes come from one new document, the first empty and the second
// after a point, a line and a one-cell size table are added. It then writes a layout settings
// file, two design settings files, three digitizer files and the DXF seeds. Because each step is
// chained with &&, every write after the first failure is skipped, though the folders are still
// created.
int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <seed folder>\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "kpd";
    std::filesystem::create_directories(folder);
    DraftorProcess process(std::filesystem::temp_directory_path());
    KDocument document;
    // The first envelope is written before any geometry or size rows are added, so new.kpd holds
    // the untouched layer.
    document.OnNewDocument();

    KFile empty;
    bool ok = KPatternEnvelope::Write(empty, *document.GetLayer(), &process.GetSizeTable()) &&
              empty.SaveAs(folder / "new.kpd");

    // Both geometry and size data are filled in before the second write, so point_line.kpd
    // exercises both parts of the envelope.
    KFrame* frame = document.GetLayer()->GetSelFrame();
    frame->AddPoint(new KPoint(10, 20));
    frame->AddLine(new KLine(0, 0, 30, 40));
    KSizeGroup& group = process.GetSizeTable().GetSizeGroup();
    group.AddRow(KSizeRow("胸围"));
    group.AddCol(KSizeCol("M"));
    // Index 0, 0 addresses the single row and the single column just added.
    group.SetData(0L, 0L, "96");
    KFile drawn;
    ok = ok && KPatternEnvelope::Write(drawn, *document.GetLayer(), &process.GetSizeTable()) &&
         drawn.SaveAs(folder / "point_line.kpd");

    // The layout settings file: width and length as little-endian doubles.
    const std::filesystem::path settings = std::filesystem::path(argv[1]) / "arrsetting";
    std::filesystem::create_directories(settings);
    // sizeof fields is 16, the raw bytes of the two doubles in the machine's own byte order.
    const double fields[2] = {1440.0, 5000.0};
    ok = ok && SaveFileAtomically(settings / "default.dat",
                                  std::string_view(reinterpret_cast<const char*>(fields), sizeof fields));

    // The design settings file: the defaults and one with other folders.
    const std::filesystem::path design = std::filesystem::path(argv[1]) / "dessetting";
    std::filesystem::create_directories(design);
    KSystemSetting setting;
    ok = ok && SaveDesSetting(setting, design / "default.dat");
    // The second design file differs from the defaults only in these two folders: a pattern folder
    // is set and the part folder is emptied.
    setting.PatternPath = "纸样";
    setting.PartPath.clear();
    ok = ok && SaveDesSetting(setting, design / "folders.dat");

    // Digitizer files: none, the sample piece, and it twice with a
    // rectangle of plain corners.
    const std::filesystem::path digits = std::filesystem::path(argv[1]) / "digimport";
    std::filesystem::create_directories(digits);
    KDLayer digitized;
    // SaveFile reports success as 1. This first file holds no pieces at all.
    ok = ok && digitized.SaveFile(digits / "empty.dig") == 1;
    digitized.Add(kdsample::FullPiece());
    ok = ok && digitized.SaveFile(digits / "sample.dig") == 1;
    // The sample piece is added a second time, then a piece with only the outline, so three.dig
    // holds three pieces.
    digitized.Add(kdsample::FullPiece());
    auto plain = std::make_unique<KDPattern>();
    kdsample::AddOutline(*plain);
    digitized.Add(std::move(plain));
    ok = ok && digitized.SaveFile(digits / "three.dig") == 1;
    ok = ok && WriteDxfSeeds(argv[1]);
    return ok ? 0 : 1;
}
