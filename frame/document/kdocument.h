#pragma once

#include <memory>
#include <string>

class KFrame;
class KLayer;
class KObject;

// The design document: owns the one layer being edited, with the modified
// flag and the path. The one existing document is the current document, so
// code without a document pointer (tool helpers, dialogs, the view's zoom)
// reaches the layer, its data frame, its current frame and its selection
// through the statics. Those that only read answer null or 0 without one.
class KDocument {
public:
    KDocument();
    KDocument(const KDocument&) = delete;
    KDocument& operator=(const KDocument&) = delete;
    virtual ~KDocument();

    // Empties the layer, then fills it with the default contents. 1 on
    // success.
    virtual int OnNewDocument();
    // Empties the layer (the object stays) and the system size table.
    virtual void DeleteContents();

    KLayer* GetLayer() const { return m_pLayer.get(); }
    // Takes the new layer and hands back the old one as it was; what becomes
    // of it is the caller's business (undo, file loading).
    std::unique_ptr<KLayer> SetLayer(std::unique_ptr<KLayer> layer);
    // 1 without a layer or when every frame and piece is empty.
    int IsEmptyDocument() const;

    int IsModified() const { return m_modified; }
    void SetModifiedFlag(int modified = 1) { m_modified = modified; }
    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }

    // The current document, null when there is none.
    static KDocument* GetCurrent();

    static KLayer* GetTopLayer();
    static KFrame* GetDataFrame();
    // The layer's selected frame, which may be a piece.
    static KFrame* GetCurrFrame();
    static int GetSelObjectCount();
    static void AddSelObject(KObject* object);
    static KObject* GetAtSelObject(int i);
    static void SetSelObject(KObject* object);
    static void RemoveAtSelObject(int i);
    static void RemoveAllSelObject();
    static int GetHotObjectCount();
    static void AddHotObject(KObject* object);
    static KObject* GetAtHotObject(int i);
    static void SetHotObject(KObject* object);
    static void RemoveAllHotObject();
    static int FindHotObject(KObject* object);
    // Recomputes every rule that depends on the object (all for null), then
    // every piece's seam outlines.
    static void CreateAll(KObject* object);
    // The default contents: layer "款式图", the selected frame "款式" and
    // four pattern groups, the first selected. Nothing for null.
    static void InitLayer(KLayer* layer);

private:
    std::unique_ptr<KLayer> m_pLayer;
    int m_modified = 0;
    std::string m_pathName;
};
