#pragma once

#include <memory>

class KComline;
class KObject;
class KReadCopyData;

// One line of a V-combine shape: the stroke from start to end, or the part of
// a curve between them. The three references are not owned. The first
// segment and the working piece are filled while the shape is built and mean
// nothing between builds.
class KVCOMBINELINE {
public:
    KVCOMBINELINE() = default;
    // Copies the three references only.
    KVCOMBINELINE(const KVCOMBINELINE& other);
    // Copies every field.
    KVCOMBINELINE& operator=(const KVCOMBINELINE& other) = default;
    ~KVCOMBINELINE() = default;

    // A new record whose references are the clones the copy context holds
    // (none where there is no clone).
    std::unique_ptr<KVCOMBINELINE> Clone(KReadCopyData* copy) const;
    // The same into an existing record; only the references change.
    void Clone(KReadCopyData* copy, KVCOMBINELINE& target) const;

    // Whether one of the three references is the object.
    bool RefersTo(const KObject* object) const;
    // Every reference equal to `from` becomes `to`.
    void ReplaceObject(const KObject* from, KObject* to);

    KObject* start = nullptr;  // a KPoint
    KObject* end = nullptr;    // a KPoint
    KObject* curve = nullptr;  // a KPolyline, or none for a straight stroke
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // first segment of the working piece
    KComline* piece = nullptr;              // working piece, during a build only
};
