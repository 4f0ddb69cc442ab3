/*
 * Converts pen polylines to and from two exchange formats. FormatPlt writes HP-GL text grouped by
 * pen, converting millimetres to plotter units. ParsePlt reads such text line by line, collecting
 * points from each PU until the next PU or pen change. FormatOut and ParseOut use a KFile byte
 * stream holding a signature, a version and a record count, then each polyline's line type, pen,
 * point count and coordinate doubles. ParseOut replaces its output only on success, while ParsePlt
 * appends to it.
 */
#include "plotserver/server/plotfileformats.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/file/kfile.h"

namespace PlotFileFormats {

namespace {

// Six signature bytes with no terminator open an OUT stream.
constexpr char kOutSignature[6] = {'P', 'U', 'T', 'O', 'U', 'T'};
constexpr double kOutVersion = 1.0;
// Per-item sizes given to ReadCount: a record header is three int32 (line type, pen and point
// count) for 12 bytes, and each point is two doubles for 16 bytes.
constexpr size_t kOutRecordHeaderBytes = 12;
constexpr size_t kOutPointBytes = 16;
// Indexed by pen number: pen 0 is written as SP1, pen 1 as SP3 and pen 2 as SP2, the same mapping
// ParsePlt reverses.
const char* const kPenWords[3] = {"SP1;", "SP3;", "SP2;"};

void AppendNumber(std::string& text, int64_t value) {
    // Any int64 needs at most 20 characters with its sign, so 24 always suffices.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    text.append(buffer, result.ptr);
}

void AppendLine(std::string& text, std::string_view line) {
    text += line;
    text += "\r\n";
}

// Reads a decimal integer as the PLT reader always did: leading blanks, an
// optional sign, digits up to the first other character; 0 without digits.
int64_t ReadInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Digits stop adding once the value reaches 10^12, so a long digit run cannot overflow; "
        // -12ab" gives -12.
        if (value < 1'000'000'000'000LL) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// One coordinate pair from the front of rest: x up to the first ',', y up to
// the next ',' or ';'. False, rest untouched, when a separator is missing.
bool ReadPair(std::string_view& rest, double& x, double& y) {
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view afterX = rest.substr(comma + 1);
    const size_t end = afterX.find_first_of(",;");
    if (end == std::string_view::npos) return false;
    // For example, "400,800,440,800;" gives x 10 mm and y 20 mm and leaves rest at "440,800;".
    x = static_cast<double>(ReadInteger(rest.substr(0, comma))) * kPltMmPerUnit;
    y = static_cast<double>(ReadInteger(afterX.substr(0, end))) * kPltMmPerUnit;
    rest = afterX.substr(end + 1);
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Keeps the collected polyline only when it has at least two points, stamping it with the pen in
// force. In every case, the collector is reset and made inactive.
void Finish(std::vector<PenPolyline>& polylines, PenPolyline& collecting, bool& active, int pen) {
    if (active && collecting.points.GetCount() >= 2) {
        collecting.data = pen;
        polylines.push_back(std::move(collecting));
    }
    collecting = PenPolyline();
    active = false;
}

}  // namespace

int64_t ToPltUnits(double millimetres) {
    // Adding the half before truncating toward zero gives 52.5 → 52 for 1.3 mm but -39.5 → -39 for
    // -1 mm.
    const double units = millimetres * kPltUnitsPerMm + 0.5;
    constexpr double kLimit = 2147483647.0;
    // NaN fails this comparison too and maps to 0; other values are clamped to ±2147483647.
    if (!(units > -kLimit)) return std::isnan(units) ? 0 : -static_cast<int64_t>(kLimit);
    if (units > kLimit) return static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(std::trunc(units));
}

std::string FormatPlt(const std::vector<const PenPolyline*>& polylines) {
    std::string text;
    AppendLine(text, "IN;");
    AppendLine(text, "PA;");
    // One pass per pen, so each polyline appears under its pen's select word; a polyline whose
    // data is outside 0 to 2 matches no pass.
    for (int pen = 0; pen < 3; ++pen) {
        AppendLine(text, kPenWords[pen]);
        for (const PenPolyline* polyline : polylines) {
            if (polyline->data != pen) continue;
            const GPolyline& points = polyline->points;
            std::string up = "PU";
            // An empty polyline still writes a bare "PU" and "PD", and a one-point polyline writes
            // a bare "PD"; ParsePlt skips both bare lines.
            if (points.GetCount() > 0) {
                AppendNumber(up, ToPltUnits(points.X[0]));
                up += ',';
                AppendNumber(up, ToPltUnits(points.Y[0]));
                up += ';';
            }
            AppendLine(text, up);
            std::string down = "PD";
            for (int i = 1; i < points.GetCount(); ++i) {
                AppendNumber(down, ToPltUnits(points.X[static_cast<size_t>(i)]));
                down += ',';
                AppendNumber(down, ToPltUnits(points.Y[static_cast<size_t>(i)]));
                // Pairs are comma separated and the last pair ends with ';', as in
                // "PD80,40,120,40;".
                down += i + 1 < points.GetCount() ? ',' : ';';
            }
            AppendLine(text, down);
        }
    }
    AppendLine(text, "IN;");
    return text;
}

bool ParsePlt(std::string_view text, std::vector<PenPolyline>& polylines) {
    // Splits off one line and drops a trailing CR, so CRLF and LF text read alike.
    auto nextLine = [&text](std::string_view& line) {
        if (text.empty()) return false;
        const size_t end = text.find('\n');
        line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    };
    std::string_view line;
    if (!nextLine(line)) return false;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line != "IN;") return false;

    int pen = 0;
    PenPolyline collecting;
    bool active = false;
    // Reading stops at the end of text or at the first empty line. The closing "IN;" is neither a
    // pen word nor PU or PD, so it is skipped.
    while (nextLine(line) && !line.empty()) {
        if (line.size() < 2) continue;
        if (line.size() >= 3 && (StartsWith(line, "SP1") || StartsWith(line, "SP3") ||
                                 StartsWith(line, "SP2"))) {
            // The polyline in progress is closed under the old pen before the switch.
            Finish(polylines, collecting, active, pen);
            pen = line[2] == '1' ? 0 : line[2] == '3' ? 1 : 2;
            continue;
        }
        const bool up = StartsWith(line, "PU");
        if (!up && !StartsWith(line, "PD")) continue;
        std::string_view rest = line.substr(2);
        // A PU or PD with no number after it is skipped entirely.
        if (rest.empty() || !(rest[0] == '+' || rest[0] == '-' || (rest[0] >= '0' && rest[0] <= '9'))) {
            continue;
        }
        double x = 0, y = 0;
        if (up) {
            // Each PU closes the current polyline and starts a new one at its pair. A PU without a
            // complete pair leaves nothing active, so the PD lines that follow are ignored.
            Finish(polylines, collecting, active, pen);
            if (ReadPair(rest, x, y)) {
                collecting.points.AddPoint(x, y);
                active = true;
            }
        } else if (active) {
            while (ReadPair(rest, x, y)) collecting.points.AddPoint(x, y);
        }
    }
    // Flushes the last polyline at the end of input.
    Finish(polylines, collecting, active, pen);
    return true;
}

std::string FormatOut(const std::vector<const PenPolyline*>& polylines) {
    KFile file;
    file.WriteBytes(kOutSignature, sizeof(kOutSignature));
    file.WriteDouble(kOutVersion);
    file.WriteInt(static_cast<int32_t>(polylines.size()));
    for (const PenPolyline* polyline : polylines) {
        file.WriteInt(polyline->lineType);
        file.WriteInt(polyline->data);
        file.WriteInt(polyline->points.GetCount());
        for (int i = 0; i < polyline->points.GetCount(); ++i) {
            file.WriteDouble(polyline->points.X[static_cast<size_t>(i)]);
            file.WriteDouble(polyline->points.Y[static_cast<size_t>(i)]);
        }
    }
    return file.Bytes();
}

bool ParseOut(std::string_view bytes, std::vector<PenPolyline>& polylines) {
    KFile file{std::string(bytes)};
    char signature[sizeof(kOutSignature)];
    if (!file.ReadBytes(signature, sizeof(signature)) ||
        std::memcmp(signature, kOutSignature, sizeof(signature)) != 0) {
        return false;
    }
    double version = 0;  // any version is read the same way
    int32_t count = 0;
    file.ReadDouble(version);
    // ReadCount receives the bytes each record needs, so a count larger than the data can fail the
    // stream rather than drive the loop.
    file.ReadCount(count, kOutRecordHeaderBytes);
    std::vector<PenPolyline> read;
    // Loops stop as soon as the stream fails, and the partial result is then discarded.
    for (int32_t record = 0; record < count && file.ok(); ++record) {
        PenPolyline polyline;
        int32_t points = 0;
        file.ReadInt(polyline.lineType);
        file.ReadInt(polyline.data);
        file.ReadCount(points, kOutPointBytes);
        for (int32_t i = 0; i < points && file.ok(); ++i) {
            double x = 0, y = 0;
            file.ReadDouble(x);
            file.ReadDouble(y);
            polyline.points.AddPoint(x, y);
        }
        read.push_back(std::move(polyline));
    }
    if (!file.ok()) return false;
    // The output is replaced only after every record has been read cleanly.
    polylines = std::move(read);
    return true;
}

}  // namespace PlotFileFormats
