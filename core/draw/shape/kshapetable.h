#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw/shape/kishape.h"

class KFile;

// The library of symbol shapes, with the selected shape and the size at which
// new symbols are made. The pattern-design program loads it from "Shape.txt"
// beside the program and installs it in the registry.
class KShapeTable {
public:
    static constexpr double kDefaultShapeSize = 8.0;  // millimetres

    KShapeTable() = default;
    KShapeTable(const KShapeTable&) = delete;
    KShapeTable& operator=(const KShapeTable&) = delete;
    virtual ~KShapeTable();

    int GetShapeCount() const { return static_cast<int>(m_shapes.size()); }
    // Null outside 0 to count - 1.
    KIShape* GetAtShape(int index) const;
    // The first shape with exactly that name; null when none.
    KIShape* GetAtShape(const std::string& name) const;
    void AddShape(std::unique_ptr<KIShape> shape);
    // Inserts before index when 0 <= index < count; otherwise the shape is
    // handed back.
    std::unique_ptr<KIShape> InsertAtShape(int index, std::unique_ptr<KIShape> shape);
    // Replaces the shape at index and hands the replaced one back; out of
    // range the given shape is handed back.
    std::unique_ptr<KIShape> SetAtShape(int index, std::unique_ptr<KIShape> shape);
    // Takes the shape out and hands it over; null for an invalid index.
    std::unique_ptr<KIShape> RemoveAtShape(int index);
    // Deletes every shape; the selection is not touched.
    void Empty() { m_shapes.clear(); }

    void SetCurSel(int index) { m_curSel = index; }
    // The stored index when valid, else 0 (or -1 for an empty table).
    int GetCurSel() const;
    void SetShapeSize(double size) { m_shapeSize = size; }
    double GetShapeSize() const { return m_shapeSize; }

    // The binary "Shape" block.
    bool Save(KFile* file) const;
    // Empties the table and reads the block: 0 for a wrong tag (the table
    // stays empty) and for a damaged block (the shapes read whole are kept),
    // 1 when read.
    int Load(KFile* file);

    // The text file's bytes (GBK, CRLF); nothing for an empty table. False
    // when a name or memo cannot be written in the file's code page, or would
    // read back as something else: a name holding a comma or a line break, a
    // memo holding a line break.
    bool SaveText(std::string& bytes) const;
    // Reads the text file's bytes: malformed lines are skipped; a line that is
    // not GBK fails the file (false, the table left empty).
    bool LoadText(std::string_view bytes);
    // The file on disk: false when it cannot be read or written, or fails as
    // above.
    bool SaveTextFile(const std::filesystem::path& path) const;
    bool LoadTextFile(const std::filesystem::path& path);

private:
    std::vector<std::unique_ptr<KIShape>> m_shapes;
    int m_curSel = -1;
    double m_shapeSize = kDefaultShapeSize;
};
