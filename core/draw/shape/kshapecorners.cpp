/*
 * Reads and writes two corner points as four int32 values in the order x1, y1, x2, y2, both in
 * records and in text.
 */
#include "core/draw/shape/kshapecorners.h"

#include <cstdio>

#include "platform/file/kfile.h"

void KShapeCorners::Save(KFile* file) const {
    file->WriteInt(x1);
    file->WriteInt(y1);
    file->WriteInt(x2);
    file->WriteInt(y2);
}

bool KShapeCorners::Load(KFile* file) {
    file->ReadInt(x1);
    file->ReadInt(y1);
    file->ReadInt(x2);
    file->ReadInt(y2);
    return file->ok();
}

std::string KShapeCorners::Text(const char* keyword) const {
    char buffer[128];
    // Example: keyword BOX with corners (0, 0) and (10, 5) gives "<BOX,0,0,10,5>".
    std::snprintf(buffer, sizeof buffer, "<%s,%d,%d,%d,%d>", keyword, x1, y1, x2, y2);
    return buffer;
}

// Field 0 is the keyword, so the numbers are fields 1 to 4; LoadText has already checked the field
// count against kTextFields.
void KShapeCorners::Set(const KShapeText::Fields& fields) {
    x1 = KShapeText::FieldValue(fields, 1);
    y1 = KShapeText::FieldValue(fields, 2);
    x2 = KShapeText::FieldValue(fields, 3);
    y2 = KShapeText::FieldValue(fields, 4);
}
