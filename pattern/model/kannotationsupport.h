#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"

class KFile;
class KObject;
class KProperty;
class KPropertyGroup;

// What the annotations of a piece share: references by index in records,
// references through a copy context, style copies, the mark colour and the
// property group every annotation fills.
class KAnnotationSupport {
public:
    // A record's reference: the object at that index when it is of the kind
    // asked for, none otherwise (-1, outside the table, another kind).
    template <typename T>
    static T* Resolve(const KReadData* data, int32_t index) {
        return data ? dynamic_cast<T*>(data->GetAtObject(index)) : nullptr;
    }
    static int32_t IndexOf(const KReadData* data, const KObject* object) {
        return data && object ? static_cast<int32_t>(data->FindObject(object)) : -1;
    }
    // The clone of a referenced object, none without one or without a context.
    template <typename T>
    static T* CloneOf(const KReadCopyData* copy, const T* object) {
        return copy && object ? dynamic_cast<T*>(copy->FindCloneObject(object)) : nullptr;
    }

    // Line type, cut type and line colour.
    static void CopyStyle(const KObject& from, KObject& to);
    // The colour of the settings entry "标记色"; 0 without settings.
    static int32_t MarkColor();

    // Reads the indexes of a counted list; false when the file fails or the
    // count does not fit in what is left.
    static bool ReadIndexList(KFile* file, std::vector<int32_t>& indexes);

    // The property group "属性" of an annotation: a new one for group < 0
    // (appended by CloseGroup), else the group at that index emptied. None
    // without a table or such a group.
    static KPropertyGroup* OpenGroup(int group, void* owner,
                                     std::unique_ptr<KPropertyGroup>& created);
    static void CloseGroup(std::unique_ptr<KPropertyGroup>& created);
    // Appends a row; kind 0 choice list, 1 fixed text, 2 value.
    static KProperty* AddRow(KPropertyGroup* group, const std::string& caption,
                             const std::string& text, int kind, int editable,
                             const std::vector<std::string>& choices = {});
    // The row the user edited; none when the table, group or row is missing.
    static KProperty* EditedRow(int group, int row);
    // The text of a length entered in the current unit, as millimetres.
    static double UserLength(const std::string& text, const std::string& name);
    // A length in millimetres as the current unit shows it.
    static std::string LengthText(double millimetres, const std::string& name);
    // The whole number that begins a text, 0 when none (as C's atol).
    static int32_t LeadingInteger(const std::string& text);
};
