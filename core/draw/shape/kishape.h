#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "core/draw/shape/kshape_entity.h"

class KComline;
class KFile;
class KSurface;

// A named symbol shape: elements on an integer grid with a declared size and
// centre. A symbol scales the shape so that its width becomes the symbol
// size and puts the centre at the symbol's place; the height only sizes the
// shape's picture.
class KIShape {
public:
    // Smallest stored shape: two empty strings, size, centre, element count.
    static constexpr size_t kMinimumRecordBytes = 2 * 4 + 4 * 4 + 4;

    KIShape() = default;
    KIShape(const KIShape&) = delete;
    KIShape& operator=(const KIShape&) = delete;
    virtual ~KIShape();

    void SetName(const std::string& name) { m_name = name; }
    std::string GetName() const { return m_name; }
    void SetMemo(const std::string& memo) { m_memo = memo; }
    std::string GetMemo() const { return m_memo; }
    void SetSize(int width, int height);
    void GetSize(int& width, int& height) const;
    void SetCenter(int x, int y);
    void GetCenter(int& x, int& y) const;

    int GetEntityCount() const { return static_cast<int>(m_entities.size()); }
    KShape_entity* GetAtEntity(int index) const;
    void AddEntity(std::unique_ptr<KShape_entity> entity);
    // Deletes every element; name, memo, size and centre stay.
    void Empty() { m_entities.clear(); }

    // Draws every element in list order with the same arguments.
    virtual void Draw(KSurface* dc, int x, int y, double scale) const;
    // Every element's segments appended in list order, grid units; the
    // compound line is not emptied first.
    void CreateComline(KComline& line) const;
    // The same into two point lists (two points a segment).
    void AppendSegments(std::vector<double>& xs, std::vector<double>& ys) const;
    // A white picture of width by height pixels with every element drawn at
    // (0, 0), scale 1; a null image for a size without pixels or with a side
    // over 2048 pixels.
    QImage CreateBitmap(const KSurface* dc) const;

    // The shape record of the binary block.
    virtual bool Save(KFile* file) const;
    // Reads a shape record, appending its elements. An element id outside 1
    // to 6 leaves the rest of the block unreadable: the file fails.
    virtual bool Load(KFile* file, double version);

    // The shape's lines of the text file, each ended by "\n".
    std::string SaveText() const;
    // "<NAME,name,width,height,x,y>": the name, then the numbers up to the
    // first one whose end is missing.
    void ReadNameLine(const std::string& line);
    // "<MEMO,text>": everything after the first comma, less a final ">".
    void ReadMemoLine(const std::string& line);

private:
    std::string m_name;
    std::string m_memo;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_centerX = 0;
    int32_t m_centerY = 0;
    std::vector<std::unique_ptr<KShape_entity>> m_entities;
};
