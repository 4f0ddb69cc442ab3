#pragma once

#include <functional>
#include <string>

// The server's interfaces are declared in plotserver/interfaces; callers that
// only pass them along need not see them (nor the component variant type).
class IIPolyline;
class IIPrintText;
class IIPrintFile;
class IIPrintManage;

// The plotting server's objects, created through the component runtime by
// class identifier (no outer object, in-process or local server), each asked
// for its dual interface. Null when the server is missing or refuses; the
// caller owns the reference it gets.
IIPolyline* CreatePolyline();
IIPrintText* CreatePrintText();
IIPrintFile* CreatePrintFile();
IIPrintManage* CreatePrintManage();
// The text as the plotting server shapes it in strokes, centred at (x, y) with
// that size and angle (radians), each stroke handed on as one segment, glyphs
// upright in the print file's y-down frame. Nothing when the server is missing.
void ShapeTextStrokes(const std::string& text, long hdc, double x, double y, double charWidth,
                      double charHeight, double radians,
                      const std::function<void(double x1, double y1, double x2, double y2)>& segment);
// The file written as an HP-GL PLT file at the path; true on success.
bool WritePLTFile(IIPrintFile* file, const std::string& path);
// Gives up the caller's reference.
void ReleasePrintFile(IIPrintFile* file);

// A program's one plot queue of the plotting server. Only Create and IsUsable
// look at whether a queue is held: every other member forwards to it, so
// callers ask IsUsable first. The queue is released with the object.
class KPrinting {
public:
    KPrinting() = default;
    KPrinting(const KPrinting&) = delete;
    KPrinting& operator=(const KPrinting&) = delete;
    virtual ~KPrinting();

    // Creates the queue when none is held; 1 when one is held afterwards.
    int Create();
    bool IsUsable() const { return m_manage != nullptr; }

    double GetScale();
    void GetOffset(long& x, long& y);
    long GetFontSize();
    long GetFontSizeMin();
    long GetFontFixed();
    long GetPage(long& length, long& width);
    long GetPageNumX(IIPrintFile* file);
    long GetPageNumY(IIPrintFile* file);
    long GetHPPageNum(IIPrintFile* file, long width, long height);
    long GetCount();
    // Pages across times pages down.
    int GetPageNum(IIPrintFile* file);
    // The job at i, lent by the queue; null when there is none.
    IIPrintFile* GetAt(int i);
    // The job's position (pointers compared from 0 on); -1 when absent.
    int Find(IIPrintFile* file);
    // The queue takes over the caller's reference to the file.
    long Add(IIPrintFile* file);
    long RemoveAt(long index);
    // 1 when the queue answers success.
    int Play(long index);
    long PrintHP(long index, long hdc, long width, long height);
    long EditPOLT();

private:
    IIPrintManage* m_manage = nullptr;
};
