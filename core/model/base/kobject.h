#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/base/kloadarena.h"
#include "core/model/base/kruntimeclass.h"
#include "core/model/base/ksaveindex.h"

class KDC;
class KFile;
class KReadData;
class KReadCopyData;
class KSource;

// Root of every drawable object. Carries the fields every object has and a
// harmless default for each operation, so a derived class overrides only what
// applies to it. Coordinates are world millimetres, angles radians.
class KObject {
public:
    static const KRuntimeClass classRecord;

    // Made in the arena of a document load in scope, else on the heap; deleted
    // as any other (see KLoadArena).
    static void* operator new(size_t size) { return KLoadArena::Allocate(size); }
    static void operator delete(void* item) noexcept { KLoadArena::Release(item); }

    KObject();
    // Copies the common fields; the copy is free (no rule).
    KObject(const KObject& other);
    KObject& operator=(const KObject& other);

    virtual const KRuntimeClass* GetRuntimeClass() const;
    virtual ~KObject();
    // A new object of the same class, made by the copy context's factory,
    // with the common fields copied; null without a context or when its
    // factory does not know the class.
    virtual std::unique_ptr<KObject> Clone(KReadCopyData* copy) const;
    // Copies the common fields and clears the rule; returns this object.
    virtual KObject& Copy(const KObject& other);
    virtual int GetObjectID() const = 0;
    virtual void Move(double dx, double dy);
    virtual void Rotate(double cx, double cy, double angle);
    virtual void Rect(double& left, double& top, double& right, double& bottom) const;
    virtual bool PtInRect(double left, double top, double right, double bottom) const;
    virtual bool IsOnBox(double left, double top, double right, double bottom) const;
    virtual bool PtIsOn(KDC* dc, double x, double y, double tolerance) const;
    virtual int PtIsIn(double x, double y) const;
    virtual bool IsLenUsable() const;
    virtual double GetLength() const;
    virtual bool IsAreaUsable() const;
    virtual double GetArea() const;
    virtual void Trim();
    virtual void Swap();
    virtual int FindPoint(double x, double y) const;
    virtual void Symmetry(double x1, double y1, double x2, double y2);
    virtual void GetCenter(double* x, double* y) const;
    virtual int MapPoint(double* x, double* y) const;
    virtual bool PtInLine(double x, double y) const;
    virtual bool IntersectPoint(double* x, double* y, double x1, double y1, double x2, double y2,
                                int mode) const;
    // Writes the base record; returns whether the file is still good.
    virtual bool Save(KFile* file, KReadData* data) const;
    // Reads the base record; false when the file is short or corrupt.
    virtual bool Load(KFile* file, KReadData* data);
    virtual void Create();
    virtual void CreateData();
    virtual void Draw(KDC* dc) const = 0;
    virtual void DrawSelect(KDC* dc) const = 0;
    virtual void DrawUnActive(KDC* dc) const = 0;
    virtual void DrawDelete(KDC* dc) const = 0;
    virtual int Selected(int group);
    virtual int PropertyChanged(int group, int item, int choice);

    void SetName(const std::string& name) { m_name = name; }
    std::string GetName() const { return m_name; }
    void SetVisible(int visible) { m_visible = visible; }
    int GetVisible() const { return m_visible; }
    void SetLock(int lock) { m_lock = lock; }
    // A hidden object counts as locked whatever its lock holds.
    int GetLock() const { return m_visible == 0 ? 1 : m_lock; }
    void SetLineType(int32_t type) { m_lineType = type; }
    int32_t GetLineType() const { return m_lineType; }
    void SetCutType(int32_t type) { m_cutType = type; }
    int32_t GetCutType() const { return m_cutType; }
    void SetLineColor(int32_t color) { m_lineColor = color; }
    int32_t GetLineColor() const { return m_lineColor; }
    // Makes `source` (or none) this object's rule; the rule learns of it, so
    // whichever of the two is destroyed first unhooks the other.
    void SetSource(KSource* source);
    KSource* GetSource() const { return m_source; }

    // Runtime type test by class name along the chain of base records.
    int IsObject(const KRuntimeClass* record) const;

protected:
    // Text of a length (power 1) or an area (power 2) in the display unit, as
    // the property sheet shows it.
    static std::string FormatLength(double millimetres, int power);

    // The common fields of a record. A Load reads them and its own fields
    // into locals and takes them only when all were read, so that a short
    // record leaves the object unchanged.
    struct CommonFields {
        std::string name;
        int32_t visible = 1;
        int32_t lock = 0;
        int32_t lineType = -1;
        int32_t cutType = 0;
        int32_t lineColor = -1;
    };
    static bool ReadCommonFields(KFile* file, CommonFields& fields);
    void TakeCommonFields(CommonFields fields);

private:
    std::string m_name;
    int32_t m_visible = 1;
    int32_t m_lock = 0;
    int32_t m_lineType = -1;   // -1: the current pen's style
    int32_t m_cutType = 0;     // stored only; the pattern model gives it meaning
    int32_t m_lineColor = -1;  // -1: the current pen's colour
    KSaveIndex m_saveIndex;
    KSource* m_source = nullptr;  // not owned
    // Every rule whose destination list holds this object, once per entry
    // (kept by KSource): each forgets this object when it is destroyed. A
    // copy starts with none.
    KLoadArenaVector<KSource*> m_listedBy;

    friend class KSource;
    friend class KReadData;
};
