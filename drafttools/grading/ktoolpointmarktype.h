#pragma once

#include "drafttools/grading/ktoolpointmark.h"

// The point grading tool of the program: KToolPointMark with grading types.
// A right click on a selected record's point chooses its type and then the
// reference lines or curves the type needs; selected records are followed
// into the piece that holds them (drawing, deleting, editor numbering).
class KToolPointMarkType : public KToolPointMark {
public:
    static constexpr unsigned kCommandId = 5302;
    static constexpr const char* kTypeDone = "设置完成!";
    static constexpr const char* kTypeCancelled = "放码点类型设置被取消!";

    KToolPointMarkType(KDocument* document, KScrollView* view);

    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;

protected:
    // The first piece of the layer that holds each selected record.
    std::unordered_map<const KMPointData*, KPattern*> Holders() const override;
    KLayer* EditorLayer() const override;
    void PickReference(KPattern* piece, const KPoint& world, const KPoint& local) override;

private:
    // A reference of a grading type: a pair of piece points or a curve.
    struct Reference {
        KPoint* first = nullptr;
        KPoint* second = nullptr;
        KPolyline* curve = nullptr;
        bool IsComplete() const { return curve || (first && second); }
    };

    // The chosen type and its references go to the selected records of the
    // piece.
    void ApplyType(KPattern* piece);

    int m_type = 0;
    Reference m_first;
    Reference m_second;
};
