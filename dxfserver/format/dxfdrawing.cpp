/*
 * Converts a DxfDrawing to and from ASCII DXF R12 bytes with dxflib. Writing routes dxflib's
 * output through MemoryWriter in a fixed order: a header, then tables for one linetype, every used
 * layer, two application ids and one text style, then the blocks, and last the inserts and the
 * loose entities. Each entity's tag follows its own groups as extended data. Reading feeds
 * dxflib's callbacks to DrawingReader, which builds entities in a scratch drawing, places them
 * under the open block and attaches the pending tag. Texts change between UTF-8 and GBK on both
 * paths.
 */
#include "dxfserver/format/dxfdrawing.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <charconv>
#include <cmath>
#include <set>
#include <sstream>
#include <utility>

#include "platform/text/kcodepage.h"

namespace {

// The single text style written to the style table and named by every text.
constexpr const char* kStyle = "STANDARD";
// The application name of the extended data that carries an entity's tag.
constexpr const char* kApplication = "VZDXF";
// DXF group codes for the application name of extended data and for a 32-bit integer in it.
constexpr int kXDataApplication = 1001;
constexpr int kXDataLong = 1071;

// dxflib's ASCII writer with its output kept in memory: numbers written with
// the shortest text that reads back exactly, whatever the locale.
class MemoryWriter : public DL_WriterA {
public:
    // The overrides below send each group to m_bytes.
    MemoryWriter() : DL_WriterA("/dev/null", DL_Codes::AC1009) {}

    // to_chars gives the shortest text that reads back to the same double. A result with no '.',
    // exponent or 'n' (as in inf or nan) gets '.0' appended, so 3 becomes "3.0", while 0.5 and
    // "1e+20" are kept as they are.
    void dxfReal(int gc, double value) const override {
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, value);
        std::string number(text, result.ptr);
        if (number.find_first_of(".en") == std::string::npos) number += ".0";
        Line(gc, number);
    }
    void dxfInt(int gc, int value) const override { Line(gc, std::to_string(value)); }
    // Lowercase base-16 digits with no prefix; a negative value gets a leading '-'.
    void dxfHex(int gc, int value) const override {
        char text[16];
        const auto result = std::to_chars(text, text + sizeof text, value, 16);
        Line(gc, std::string(text, result.ptr));
    }
    void dxfString(int gc, const char* value) const override { Line(gc, value ? value : ""); }
    void dxfString(int gc, const std::string& value) const override { Line(gc, value); }

    const std::string& Bytes() const { return m_bytes; }

private:
    // Each group takes two lines, the code and then the value. m_bytes is mutable so that the
    // writer's const overrides can append to it.
    void Line(int gc, const std::string& value) const {
        m_bytes += std::to_string(gc);
        m_bytes += '\n';
        m_bytes += value;
        m_bytes += '\n';
    }

    mutable std::string m_bytes;
};

bool ToGbk(const std::string& utf8, std::string& gbk) {
    return KCodePage::Utf8ToGbk(utf8, gbk);
}

// The layer name is the number in decimal. Colour 256 and linetype BYLAYER make the entity take
// both from its layer.
DL_Attributes OnLayer(int layer) {
    return DL_Attributes(std::to_string(layer), 256, 0, -1, "BYLAYER");
}

// Extended data closes the entity's own groups.
void WriteTag(MemoryWriter& out, const DxfEntity& entity) {
    // Every written entity carries its tag, 0 included, under kApplication, which the reader looks
    // for.
    out.dxfString(kXDataApplication, kApplication);
    out.dxfInt(kXDataLong, entity.tag);
}

// Returns false only for a text that GBK cannot hold, or for a kind outside the switch.
bool WriteEntity(DL_Dxf& dxf, MemoryWriter& out, const DxfEntity& entity) {
    const DL_Attributes attributes = OnLayer(entity.layer);
    switch (entity.kind) {
    case DxfEntity::Kind::kPolyline:
        // The header carries the vertex count and flag 1 for a closed polyline. The tag follows
        // the header, before any VERTEX, so it belongs to the polyline itself.
        dxf.writePolyline(out,
                          DL_PolylineData(static_cast<int>(entity.vertices.size()), 0, 0,
                                          entity.closed ? 1 : 0),
                          attributes);
        WriteTag(out, entity);
        for (const DxfVertex& v : entity.vertices) dxf.writeVertex(out, DL_VertexData(v.x, v.y, v.n));
        dxf.writePolylineEnd(out);
        return true;
    case DxfEntity::Kind::kPoint: {
        // A point or text with no vertex is placed at the origin.
        const DxfVertex v = entity.vertices.empty() ? DxfVertex{} : entity.vertices.front();
        dxf.writePoint(out, DL_PointData(v.x, v.y, v.n), attributes);
        WriteTag(out, entity);
        return true;
    }
    case DxfEntity::Kind::kText: {
        const DxfVertex v = entity.vertices.empty() ? DxfVertex{} : entity.vertices.front();
        std::string text;
        if (!ToGbk(entity.text, text)) return false;
        // dxflib takes the angle in radians and writes degrees.
        dxf.writeText(out,
                      DL_TextData(v.x, v.y, v.n, v.x, v.y, v.n, entity.height, 1.0, 0, 0, 0, text,
                                  kStyle, entity.angle * M_PI / 180.0),
                      attributes);
        WriteTag(out, entity);
        return true;
    }
    }
    return false;
}

// The set keeps each layer number once and in ascending order for the layer table.
void CollectLayers(const std::vector<DxfEntity>& entities, std::set<int>& layers) {
    for (const DxfEntity& entity : entities) layers.insert(entity.layer);
}

// Collects what dxflib reports into a drawing.
class DrawingReader : public DL_CreationAdapter {
public:
    explicit DrawingReader(DxfDrawing& drawing) : m_drawing(drawing) {}

    bool ok() const { return m_ok; }

    // Entities go into this last pushed block until endBlock.
    void addBlock(const DL_BlockData& data) override {
        m_drawing.blocks.push_back({Text(data.name), {}});
        m_inBlock = true;
        m_polyline = nullptr;
    }
    void endBlock() override {
        m_inBlock = false;
        m_polyline = nullptr;
    }
    void addPolyline(const DL_PolylineData& data) override {
        DxfEntity entity;
        entity.kind = DxfEntity::Kind::kPolyline;
        entity.closed = (data.flags & 1) != 0;
        // m_polyline points into a vector. Every other entity, block start and block end clears
        // it, so later VERTEX records never write through a pointer that a later push may have
        // moved.
        m_polyline = Add(std::move(entity));
    }
    void addVertex(const DL_VertexData& data) override {
        // A vertex outside any polyline is dropped.
        if (!m_polyline) return;
        m_polyline->vertices.push_back({Number(data.x), Number(data.y), Number(data.z)});
    }
    void endSequence() override { m_polyline = nullptr; }
    // Extended data comes before the entity it belongs to is reported.
    void addXDataApp(const std::string& application) override {
        // Only extended data named kApplication can set a tag. Any new application resets the
        // pending tag to 0, and integers under other applications are ignored.
        m_ours = application == kApplication;
        m_tag = 0;
    }
    void addXDataInt(int code, int value) override {
        if (m_ours && code == kXDataLong) m_tag = value;
    }
    void addPoint(const DL_PointData& data) override {
        DxfEntity entity;
        entity.kind = DxfEntity::Kind::kPoint;
        entity.vertices.push_back({Number(data.x), Number(data.y), Number(data.z)});
        Add(std::move(entity));
        m_polyline = nullptr;
    }
    void addText(const DL_TextData& data) override {
        DxfEntity entity;
        entity.kind = DxfEntity::Kind::kText;
        entity.vertices.push_back({Number(data.ipx), Number(data.ipy), Number(data.ipz)});
        entity.height = Number(data.height);
        // Radians back to degrees: an angle of pi / 2 becomes 90.
        entity.angle = Number(data.angle) * 180.0 / M_PI;
        entity.text = Text(data.text);
        Add(std::move(entity));
        m_polyline = nullptr;
    }
    void addInsert(const DL_InsertData& data) override {
        // Inserts are stored apart from entities, with no layer or tag.
        m_drawing.inserts.push_back({Text(data.name), Number(data.ipx), Number(data.ipy),
                                     Number(data.sx), Number(data.sy), Number(data.angle)});
        m_polyline = nullptr;
    }

private:
    // The pending tag is taken and zeroed, so one tag goes to one entity only. With no open block,
    // or before any block, the entity is top-level. The returned pointer stays valid until the
    // next push to the same list.
    DxfEntity* Add(DxfEntity entity) {
        entity.layer = LayerOf(attributes.getLayer());
        entity.tag = std::exchange(m_tag, 0);
        m_ours = false;
        std::vector<DxfEntity>& list =
            m_inBlock && !m_drawing.blocks.empty() ? m_drawing.blocks.back().entities
                                                   : m_drawing.entities;
        list.push_back(std::move(entity));
        return &list.back();
    }
    // Only a whole decimal integer counts, so "7" gives 7, and "CUT" or "3a" gives -1.
    static int LayerOf(const std::string& name) {
        int layer = -1;
        const auto result = std::from_chars(name.data(), name.data() + name.size(), layer);
        return result.ec == std::errc() && result.ptr == name.data() + name.size() ? layer : -1;
    }
    // A non-finite number is kept but marks the whole read as failed.
    double Number(double value) {
        if (!std::isfinite(value)) m_ok = false;
        return value;
    }
    // A failed conversion marks the read as failed; the partial result is still returned.
    std::string Text(const std::string& gbk) {
        std::string utf8;
        if (!KCodePage::GbkToUtf8(gbk, utf8)) m_ok = false;
        return utf8;
    }

    DxfDrawing& m_drawing;
    DxfEntity* m_polyline = nullptr;
    bool m_inBlock = false;
    bool m_ours = false;
    int m_tag = 0;
    bool m_ok = true;
};

}  // namespace

bool WriteDxfDrawing(const DxfDrawing& drawing, std::string& bytes) {
    DL_Dxf dxf;
    // Only out() sets the version dxflib writes entities for; its own writer
    // is dropped for the one in memory.
    delete dxf.out("/dev/null", DL_VERSION_R12);
    MemoryWriter out;
    // Layer 0 is always listed, because inserts are written on it even when no entity uses it.
    std::set<int> layers{0};
    CollectLayers(drawing.entities, layers);
    for (const DxfBlock& block : drawing.blocks) CollectLayers(block.entities, layers);

    out.sectionHeader();
    out.dxfString(9, "$ACADVER");
    out.dxfString(1, "AC1009");
    // Declares the GBK code page that ToGbk produces for names and texts.
    out.dxfString(9, "$DWGCODEPAGE");
    out.dxfString(3, "ANSI_936");
    out.sectionEnd();

    out.sectionTables();
    out.tableLinetypes(1);
    dxf.writeLinetype(out, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    out.tableEnd();
    out.tableLayers(static_cast<int>(layers.size()));
    for (int layer : layers) {
        dxf.writeLayer(out, DL_LayerData(std::to_string(layer), 0),
                       DL_Attributes("", 7, 0, -1, "CONTINUOUS"));
    }
    out.tableEnd();
    // kApplication must appear in the application table for each entity's extended data to be
    // valid. ACAD is listed alongside it.
    out.tableAppid(2);
    dxf.writeAppid(out, "ACAD");
    dxf.writeAppid(out, kApplication);
    out.tableEnd();
    out.tableStyle(1);
    dxf.writeStyle(out, DL_StyleData(kStyle, 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    out.tableEnd();
    out.sectionEnd();

    out.sectionBlocks();
    for (const DxfBlock& block : drawing.blocks) {
        std::string name;
        if (!ToGbk(block.name, name)) return false;
        dxf.writeBlock(out, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
        for (const DxfEntity& entity : block.entities) {
            if (!WriteEntity(dxf, out, entity)) return false;
        }
        dxf.writeEndBlock(out, name);
    }
    out.sectionEnd();

    out.sectionEntities();
    // Inserts precede the loose entities. Any failed conversion returns false before bytes is
    // assigned, so bytes stays untouched.
    for (const DxfInsert& insert : drawing.inserts) {
        std::string name;
        if (!ToGbk(insert.block, name)) return false;
        dxf.writeInsert(out,
                        DL_InsertData(name, insert.x, insert.y, 0.0, insert.scaleX, insert.scaleY,
                                      1.0, insert.angle, 1, 1, 0.0, 0.0),
                        OnLayer(0));
    }
    for (const DxfEntity& entity : drawing.entities) {
        if (!WriteEntity(dxf, out, entity)) return false;
    }
    out.sectionEnd();
    out.dxfEOF();
    bytes = out.Bytes();
    return true;
}

// Reads into a scratch drawing, so the caller's drawing stays as it was when dxflib refuses the
// bytes or any number or text fails.
bool ReadDxfDrawing(const std::string& bytes, DxfDrawing& drawing) {
    DxfDrawing read;
    DrawingReader reader(read);
    std::istringstream in(bytes);
    DL_Dxf dxf;
    if (!dxf.in(in, &reader) || !reader.ok()) return false;
    drawing = std::move(read);
    return true;
}
