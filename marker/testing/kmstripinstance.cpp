/*
 * Reads a strip-packing instance from JSON and turns it into marker data. Load keeps the items'
 * polygons in instance units. ItemOutline turns an item, moves it, then scales by GetScale so the
 * strip height becomes 1500 mm, rounding to thousandths of a millimetre. FillBed lays one source
 * piece per item on an empty bed. LayRecords, which needs a bed filled that way, copies those
 * pieces to the places a stored layout gives and runs the exact layout check. LoadRecords reads
 * such a layout and is independent of any loaded instance.
 */
#include "marker/testing/kmstripinstance.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <memory>

#include "core/model/geometry/kangles.h"
#include "marker/engines/kmalayoutcheck.h"
#include "marker/model/bed/kmbed.h"
#include "platform/text/knumbertext.h"

namespace {


// Fails with a reason when the file cannot be opened, does not parse, or its top level is not a
// JSON object.
bool ReadJson(const std::filesystem::path& path, QJsonObject& root, std::string& error) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open " + path.string();
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        error = path.string() + ": " + parse.errorString().toStdString();
        return false;
    }
    root = document.object();
    return true;
}

// Rounds to the nearest thousandth of a millimetre, e.g. 12.3456 mm → 12346.
int32_t Micrometres(double mm) { return static_cast<int32_t>(std::llround(mm * 1000)); }

}  // namespace

bool KMStripInstance::Load(const std::filesystem::path& path, std::string& error) {
    QJsonObject root;
    if (!ReadJson(path, root, error)) return false;
    m_name = root.value("name").toString().toStdString();
    m_stripHeight = root.value("strip_height").toDouble();
    m_items.clear();
    // State is reset before reading, so a second Load does not keep items or turnability from the
    // first.
    m_turnable = false;
    for (const QJsonValue& value : root.value("items").toArray()) {
        const QJsonObject object = value.toObject();
        Item item;
        item.demand = object.value("demand").toInt();
        for (const QJsonValue& angle : object.value("allowed_orientations").toArray()) {
            // Only an allowed orientation of exactly 180 marks an item turnable; other angles are
            // ignored here.
            if (angle.toDouble() == 180) item.turnable = true;
        }
        for (const QJsonValue& point : object.value("shape").toObject().value("data").toArray()) {
            item.x.push_back(point.toArray().at(0).toDouble());
            item.y.push_back(point.toArray().at(1).toDouble());
        }
        // One bad item, with fewer than three points or a negative demand, fails the whole load.
        if (item.x.size() < 3 || item.demand < 0) {
            error = path.string() + ": an item without a polygon";
            return false;
        }
        m_turnable = m_turnable || item.turnable;
        m_items.push_back(std::move(item));
    }
    if (m_stripHeight <= 0 || m_items.empty()) {
        error = path.string() + ": no strip height or no items";
        return false;
    }
    return true;
}

bool KMStripInstance::LoadRecords(const std::filesystem::path& path,
                                  std::vector<Placement>& placements, std::string& error) {
    QJsonObject root;
    if (!ReadJson(path, root, error)) return false;
    // Missing fields read as 0. On a read failure, placements are left as they were.
    placements.clear();
    for (const QJsonValue& value : root.value("placements").toArray()) {
        const QJsonObject object = value.toObject();
        const QJsonArray at = object.value("translation").toArray();
        placements.push_back({object.value("item_type").toInt(), object.value("rotation_deg").toDouble(),
                              at.at(0).toDouble(), at.at(1).toDouble()});
    }
    return true;
}

int KMStripInstance::GetCopyCount() const {
    int count = 0;
    for (const Item& item : m_items) count += item.demand;
    return count;
}

double KMStripInstance::GetArea() const {
    double total = 0;
    for (const Item& item : m_items) {
        double twice = 0;
        for (size_t i = 0; i < item.x.size(); ++i) {
            const size_t j = (i + 1) % item.x.size();
            // Shoelace sum over the closed polygon. Taking the absolute value below makes the
            // vertex order irrelevant. For example, (0,0),(4,0),(0,3) gives 12, an area of 6.
            twice += item.x[i] * item.y[j] - item.x[j] * item.y[i];
        }
        total += std::fabs(twice) / 2 * item.demand;
    }
    return total;
}

KMOutline KMStripInstance::ItemOutline(int index, double rotation, double tx, double ty) const {
    const Item& item = m_items[index];
    // Turns about the item's own origin and moves in instance units before scaling. With strip
    // height 40 the scale is 37.5, so point (2,0) becomes 75 mm, or 75000.
    const double angle = rotation * M_PI / 180;
    const double c = std::cos(angle), s = std::sin(angle);
    const double scale = GetScale();
    KMOutline outline;
    for (size_t i = 0; i < item.x.size(); ++i) {
        const double x = item.x[i] * c - item.y[i] * s + tx;
        const double y = item.x[i] * s + item.y[i] * c + ty;
        outline.AddPoint(Micrometres(x * scale), Micrometres(y * scale));
    }
    outline._InitRect();
    outline._InitArea();
    return outline;
}

void KMStripInstance::FillBed(KMBed& bed) const {
    bed.GetMaterial().SetMatWidth(kWidthMm);
    auto file = std::make_unique<KMFile>();
    auto group = std::make_unique<KMPatternGroup>();
    double length = 0;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        const KMOutline outline = ItemOutline(i);
        auto piece = std::make_unique<KMMarkEnding>();
        piece->SetName(m_name + "-" + std::to_string(i));
        piece->GetOuterOutline() = outline;
        piece->GetCleanOutline() = outline;
        // The sum is taken in 64 bits so two large 32-bit coordinates cannot overflow before
        // halving. The grain line runs along x through the box's vertical middle.
        const int32_t middle = static_cast<int32_t>((int64_t{outline.m_top} + outline.m_bottom) / 2);
        piece->GetSiliuLine().AddPoint(outline.m_left, middle);
        piece->GetSiliuLine().AddPoint(outline.m_right, middle);
        piece->SetLDouble(m_items[i].demand);
        piece->SetRDouble(0);
        piece->SetPATCount(1);
        piece->SetSpace(0);
        piece->_Zero();
        // The x extent times the demand, in mm. Widths 100 × 3 and 50.4 × 1 give 350.4, and the
        // ceiling sets the length to 351.
        length += (outline.m_right - outline.m_left) / 1000.0 * m_items[i].demand;
        auto pattern = std::make_unique<KMPattern>();
        pattern->Add(std::move(piece));
        group->Add(std::move(pattern));
    }
    file->Add(std::move(group));
    bed.AddFile(std::move(file));
    bed.GetBedInfo().SetLength(std::ceil(length));
}

std::vector<std::string> KMStripInstance::LayRecords(KMBed& bed,
                                                     const std::vector<Placement>& placements) const {
    std::vector<std::string> faults;
    std::vector<KMMarkEnding*> sources;
    bed.GetFMakerendingA(sources);
    for (const Placement& placement : placements) {
        // Bad placements are reported and skipped, and the rest are still laid. The item number
        // indexes the bed's gathered source pieces directly.
        if (placement.item < 0 || placement.item >= static_cast<int>(sources.size())) {
            faults.push_back("no item " + std::to_string(placement.item));
            continue;
        }
        // A turn of 180 is matched within 1e-9, while 0 must match exactly.
        const bool turned = std::fabs(placement.rotation - 180) < 1e-9;
        if (!turned && placement.rotation != 0) {
            faults.push_back("a turn of " + KNumberText::FormatTrimmed(placement.rotation) + " degrees");
            continue;
        }
        const KMOutline target = ItemOutline(placement.item, placement.rotation, placement.tx, placement.ty);
        KMMarkEnding* source = sources[placement.item];
        auto copy = std::make_unique<KMMarkEnding>(*source);
        auto group = std::make_unique<KMArrange>();
        group->SetSrcMarkEnding(source);
        // The copy turns about the centre of its box, and the group records the turned state. The
        // shape then equals the target's up to a shift, which the next steps remove.
        if (turned) {
            KMOutline& outer = copy->GetOuterOutline();
            outer._InitRect();
            copy->_Rotate(static_cast<int32_t>((int64_t{outer.m_left} + outer.m_right) / 2),
                          static_cast<int32_t>((int64_t{outer.m_top} + outer.m_bottom) / 2), kPi);
            group->UpdateStateRotate(kPi);
        }
        copy->_Zero();
        // Moving the zeroed copy to the target box's top-left corner puts it where the layout has
        // it.
        copy->_Move(target.m_left, target.m_top);
        group->Add(std::move(copy));
        group->_InitRect();
        group->_InitArea();
        bed.AddArrange(std::move(group));
    }
    bed.FillSuitN();
    bed.FillArrangeInfo();
    // A length of -1 leaves the check no limit along x; only the 1500 mm width, in thousandths, is
    // enforced.
    for (std::string& fault : KMALayoutCheck::CheckBed(bed, -1, Micrometres(kWidthMm))) {
        faults.push_back(std::move(fault));
    }
    return faults;
}
