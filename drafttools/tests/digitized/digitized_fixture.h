#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/command/kcommandenum.h"
#include "frame/document/kdocument.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/kpattern.h"

// A digitized piece for the tools of the digitized layer, all free
// reference points but the two hidden curve free points:
//
//   A (x0, y0) ------------------ B (x0 + 300, y0)
//   |                             |
//   D (x0, y0 + 150) . f2 . K . f1 . C (x0 + 300, y0 + 150)
//
// the bottom edge a curve C, f1, K, f2, D through the key point K
// (x0 + 150, y0 + 190); the outline A, B, C, curve, D, A.
struct DigitizedPiece {
    KPattern* piece = nullptr;
    KPoint* a = nullptr;
    KPoint* b = nullptr;
    KPoint* c = nullptr;
    KPoint* d = nullptr;
    KPoint* k = nullptr;
    KPoint* f1 = nullptr;
    KPoint* f2 = nullptr;
    KPolyline* curve = nullptr;
};

template <class Tool>
class DigitizedToolTest : public PieceToolTest<Tool> {
protected:
    using Base = PieceToolTest<Tool>;
    using Base::harness;
    using Base::prompt;
    using Base::tool;
    using Base::undo;

    // The pieces are drawn one at a time, as the program shows a digitized
    // piece.
    DigitizedToolTest() { KFrame::SetViewState(kViewOnePiece); }
    ~DigitizedToolTest() override { KFrame::SetViewState(m_viewState); }

    DigitizedPiece Digitized(const char* name, double x0, double y0) {
        DigitizedPiece made;
        KPattern* piece = KToolLayer::Piece(harness.Layer(), this->Design(), name);
        piece->SetFrameTYPE(1);
        made.piece = piece;
        made.a = this->Point(x0, y0, piece);
        made.b = this->Point(x0 + 300, y0, piece);
        made.c = this->Point(x0 + 300, y0 + 150, piece);
        made.d = this->Point(x0, y0 + 150, piece);
        made.k = this->Point(x0 + 150, y0 + 190, piece);
        made.f1 = Hidden(*piece, x0 + 230, y0 + 180, made.c, made.k);
        made.f2 = Hidden(*piece, x0 + 70, y0 + 180, made.k, made.d);
        made.curve = KToolLayer::Curve(*piece, {made.c, made.f1, made.k, made.f2, made.d});
        KToolLayer::Outline(*piece, {made.a, made.b, made.c, made.curve, made.d, made.a});
        piece->GetSiLiuLineInfo().SetLine(x0 + 150, y0 + 30, x0 + 150, y0 + 120);
        KSewCreate::CreateSewStructPAT(piece);
        harness.Layer().SetSelFrame(piece);
        KDocument::CreateAll(nullptr);
        return made;
    }
    // A hidden curve free point between the two key points.
    static KPoint* Hidden(KFrame& frame, double x, double y, KPoint* before, KPoint* after) {
        auto* point = new KPoint(x, y);
        point->SetVisible(0);
        frame.AddPoint(point);
        frame.AddSource(new KCurveFreePointSource(point, before, after));
        return point;
    }
    // A reference point of the frame bound to the parameter point.
    static KPoint* Bound(KFrame& frame, double x, double y, KPoint* parameter) {
        KPoint* point = KToolLayer::Point(frame, x, y);
        static_cast<KBParamPointSource*>(point->GetSource())->SetParamPoint(parameter);
        return point;
    }
    // A point grading record of the piece at the point.
    static KMPointData* GradePoint(KPattern* piece, KPoint* point) {
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(point);
        KMPointData* kept = record.get();
        piece->GetMarkData().AddMPointData(std::move(record));
        return kept;
    }
    // A number for the Python checks, whatever the locale.
    static std::string Num(double value) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(17);
        out << value;
        return out.str();
    }
    // The points as "x,y x,y ..." for the Python checks.
    static std::string Places(const std::vector<KPoint*>& points) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(17);
        for (const KPoint* point : points) {
            out << point->x << ',' << point->y << ' ';
        }
        return out.str();
    }
    // digitized_check.py's verdict ("ok\n" when it agrees); empty when Python
    // cannot run here.
    static std::string Check(const std::string& arguments) {
        return RunScript(__FILE__, "digitized_check.py", arguments);
    }
    // Expects the check to agree, where Python can run.
    static void ExpectChecked(const std::string& arguments) {
        const std::string verdict = Check(arguments);
        if (!verdict.empty() || !std::filesystem::exists("/usr/bin/python3")) {
            EXPECT_EQ(verdict, "ok\n") << arguments;
        }
    }
    // The shown image after a full repaint.
    QImage Shown() {
        harness.View().EraseBkgnd(nullptr);
        harness.Paint();
        return harness.View().GetShownImage().GetImage().copy();
    }
    QColor ShownAt(const QImage& image, double x, double y) {
        const KDevicePoint at = harness.ToDevice(x, y);
        return image.pixelColor(at.x, at.y);
    }
    bool Sent(KCommandEnum command) {
        for (KCommandEnum sent : harness.Commands().Commands()) {
            if (sent == command) {
                return true;
            }
        }
        return false;
    }
    std::string Messages() {
        std::string all;
        for (const std::string& text : prompt.Messages()) {
            all += text + "\n";
        }
        return all;
    }

private:
    KViewStateEnum m_viewState = KFrame::GetViewState();
};
