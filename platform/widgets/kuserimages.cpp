/*
 * Keeps the images users draw for commands: all of them live in one BMP file as a horizontal strip
 * of cells kWidth by kHeight, and which command uses which cell is kept as id to cell index in the
 * "UserImages" settings group. The constructor reads both and drops choices whose index is past
 * the cells read. SetImage and ClearImage change the cells and choices, save the choices, re-dress
 * the command's action found through m_find and rewrite the file. Dress swaps an action's icon for
 * its image, keeping the first icon in m_originals to put back when the image goes. The colour
 * kTransparent marks holes: Encode writes it for transparent pixels and Decode turns it back into
 * transparent ones.
 */
#include "platform/widgets/kuserimages.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSettings>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/file/kfile.h"
#include "platform/ui/kprompt.h"

namespace {
constexpr const char* kGroup = "UserImages";
// More than any user draws; a larger file is no store of ours.
constexpr int kMaxImages = 4096;

// Reads size bytes little-endian from at; bytes 0x36 0 0 0 give 54. IsWhole checks there are at
// least 54 bytes before reading, and its reads end by byte 34.
uint32_t Word(const QByteArray& bytes, int at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Whether the file holds all the pixel rows its header promises: a file cut
// short is no store, rather than images with rows made up.
bool IsWhole(const QByteArray& bytes) {
    // A 14-byte file header and a 40-byte info header; offset 10 holds where the pixels start, 18
    // the width, 22 the signed height (negative for rows stored top down), 28 the bits per pixel
    // and 30 the compression.
    constexpr int kHeaders = 14 + 40;
    if (bytes.size() < kHeaders || !bytes.startsWith("BM")) {
        return false;
    }
    const uint32_t pixels = Word(bytes, 10, 4);
    const uint64_t width = Word(bytes, 18, 4);
    const auto height = static_cast<int32_t>(Word(bytes, 22, 4));
    const uint32_t depth = Word(bytes, 28, 2);
    const uint32_t compression = Word(bytes, 30, 4);
    constexpr uint32_t kPlain = 0, kBitFields = 3;
    if (compression != kPlain && compression != kBitFields) {
        return true;  // packed rows: the reader checks them
    }
    // Rows are padded to whole 32-bit words: width 160 at 24 bits gives (3840 + 31) / 32 * 4 = 480
    // bytes; the width is held in 64 bits so the product cannot overflow.
    const uint64_t row = (width * depth + 31) / 32 * 4;
    return static_cast<uint64_t>(bytes.size()) >= pixels + row * static_cast<uint64_t>(std::abs(static_cast<int64_t>(height)));
}
}  // namespace

KUserImages::KUserImages(std::filesystem::path file, std::function<QAction*(unsigned id)> find,
                         QString organization, QString application)
    : m_file(std::move(file)), m_find(std::move(find)), m_organization(std::move(organization)),
      m_application(std::move(application)) {
    QFile stored(QString::fromStdString(m_file.string()));
    if (stored.open(QIODevice::ReadOnly)) {
        // At most kMaxImages cells at four bytes a pixel plus 4096 bytes for headers are read; a
        // longer file is cut short there, and IsWhole or the size check then rejects it, leaving
        // no images.
        m_images = Decode(stored.read(static_cast<qint64>(kMaxImages) * kWidth * kHeight * 4 + 4096));
    }
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, m_application);
    settings.beginGroup(QString::fromUtf8(kGroup));
    for (const QString& name : settings.childKeys()) {
        bool numeric = false;
        const unsigned id = name.toUInt(&numeric);
        bool valid = false;
        const int image = settings.value(name).toInt(&valid);
        // A choice of an image the file no longer has shows nothing.
        if (numeric && valid && image >= 0 && image < GetCount()) {
            m_choices[id] = image;
        }
    }
}

std::vector<QImage> KUserImages::Decode(const QByteArray& bytes) {
    if (!IsWhole(bytes)) {
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    const QSize size = reader.size();
    // The strip must be exactly one cell high and a whole number of cells wide, with no more than
    // kMaxImages cells.
    if (size.height() != kHeight || size.width() < kWidth || size.width() % kWidth != 0 ||
        size.width() / kWidth > kMaxImages) {
        return {};
    }
    const QImage strip = reader.read();
    if (strip.size() != size) {
        return {};
    }
    const QImage rgb = strip.convertToFormat(QImage::Format_ARGB32);
    std::vector<QImage> images;
    for (int x = 0; x < rgb.width(); x += kWidth) {
        QImage image = rgb.copy(x, 0, kWidth, kHeight);
        for (int row = 0; row < kHeight; ++row) {
            auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
            for (int column = 0; column < kWidth; ++column) {
                // Each pixel is first made opaque; one that then equals kTransparent becomes 0,
                // fully transparent.
                pixels[column] = (pixels[column] | 0xFF000000) == kTransparent ? 0 : pixels[column] | 0xFF000000;
            }
        }
        images.push_back(std::move(image));
    }
    return images;
}

QByteArray KUserImages::Encode(const std::vector<QImage>& images) {
    // The strip starts filled with kTransparent, so pixels under alpha 128 and any part of a cell
    // an image smaller than the cell leaves stay holes; a larger image is cropped to its cell.
    QImage strip(kWidth * static_cast<int>(images.size()), kHeight, QImage::Format_RGB32);
    strip.fill(kTransparent);
    for (size_t i = 0; i < images.size(); ++i) {
        const QImage image = images[i].convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < std::min(kHeight, image.height()); ++row) {
            for (int column = 0; column < std::min(kWidth, image.width()); ++column) {
                const QRgb pixel = image.pixel(column, row);
                if (qAlpha(pixel) < 128) {
                    continue;
                }
                // A drawn light grey would read back as a hole: one step off.
                const QRgb opaque = (pixel | 0xFF000000) == kTransparent ? kTransparent + 1 : pixel | 0xFF000000;
                strip.setPixel(static_cast<int>(i) * kWidth + column, row, opaque);
            }
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    strip.save(&buffer, "BMP");
    return bytes;
}

QImage KUserImages::ImageOf(unsigned id) const {
    const auto choice = m_choices.find(id);
    // The index is in range because the constructor drops choices past the cells read and
    // ClearImage moves the later indexes up.
    return choice == m_choices.end() ? QImage() : m_images[static_cast<size_t>(choice->second)];
}

QImage KUserImages::PictureOf(unsigned id) const {
    const QImage own = ImageOf(id);
    if (!own.isNull()) {
        return own;
    }
    const QAction* action = m_find ? m_find(id) : nullptr;
    // Without an image of its own, the command's action icon is drawn at cell size with a device
    // pixel ratio of 1.
    return action && !action->icon().isNull() ? action->icon().pixmap(QSize(kWidth, kHeight), 1.0).toImage() : QImage();
}

bool KUserImages::SetImage(unsigned id, const QImage& image) {
    // The image is cropped to one cell; a command with a choice has its cell replaced in place,
    // otherwise the image is appended and takes the last index; the result is that of Write.
    const QImage own = image.convertToFormat(QImage::Format_ARGB32).copy(0, 0, kWidth, kHeight);
    const auto choice = m_choices.find(id);
    if (choice != m_choices.end()) {
        m_images[static_cast<size_t>(choice->second)] = own;
    } else {
        m_images.push_back(own);
        m_choices[id] = GetCount() - 1;
    }
    SaveChoices();
    DressCommand(id);
    return Write();
}

bool KUserImages::ClearImage(unsigned id) {
    const auto choice = m_choices.find(id);
    if (choice == m_choices.end()) {
        return false;
    }
    // The image goes from the store: the later ones move up a place.
    const int image = choice->second;
    m_choices.erase(choice);
    m_images.erase(m_images.begin() + image);
    for (auto& [command, index] : m_choices) {
        if (index > image) {
            --index;
        }
    }
    SaveChoices();
    DressCommand(id);
    return Write();
}

void KUserImages::Dress(QAction& action) {
    const unsigned id = action.objectName().toUInt();
    const QImage image = ImageOf(id);
    if (!image.isNull()) {
        // try_emplace keeps the first icon seen, so dressing again with a newer image does not
        // store a user image as the original; without an image the original comes back only if one
        // was kept.
        m_originals.try_emplace(id, action.icon());
        action.setIcon(QIcon(QPixmap::fromImage(image)));
    } else if (const auto original = m_originals.find(id); original != m_originals.end()) {
        action.setIcon(original->second);
        m_originals.erase(original);
    }
}

void KUserImages::DressAll() {
    // Only commands with a choice are dressed, and only where m_find gives an action.
    for (const auto& [id, image] : m_choices) {
        DressCommand(id);
    }
}

void KUserImages::DressCommand(unsigned id) {
    if (QAction* action = m_find ? m_find(id) : nullptr) {
        Dress(*action);
    }
}

bool KUserImages::Write() const {
    std::error_code error;
    if (m_images.empty()) {
        // With no images the file is removed instead of written as an empty strip; with an error
        // code, a file already absent counts as success.
        std::filesystem::remove(m_file, error);
        return !error;
    }
    const QByteArray bytes = Encode(m_images);
    if (SaveFileAtomically(m_file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))) {
        return true;
    }
    // On failure the user is warned with the file's path.
    KPrompt::Message(std::string(kCannotWrite) + "\n" + m_file.string(), std::string(), KPrompt::IconEnum::Warning);
    return false;
}

void KUserImages::SaveChoices() const {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, m_application);
    settings.beginGroup(QString::fromUtf8(kGroup));
    // The group is emptied first so a cleared command leaves no key behind.
    settings.remove(QString());
    for (const auto& [id, image] : m_choices) {
        settings.setValue(QString::number(id), image);
    }
}
