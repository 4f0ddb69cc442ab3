/*
 * Grades every visible piece of a layer that has a coarse outline and, at each step the grading
 * reports, draws all sizes of that piece into the view's shown image. Run asks once about locked
 * grading and warns when a base point is needed. Then, for each piece, it reuses or rebuilds a
 * KGradingRun and gives KCreateMark::GradePiece a callback. The callback refills m_outlines from
 * every KMarkEnding through Collect, shifts them to the origin with Normalise, fits scale and
 * origin only at step 0 through Fit, and paints with Draw. m_scale, m_originX and m_originY
 * persist between steps, so later steps draw at the first step's fit.
 */
#include "apps/draftor/view/kgradeallwnd.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/view/kviewcore.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kgradingrun.h"
#include "pattern/grading/kgroupshrink.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/surface/ksurface.h"
#include "platform/ui/kprompt.h"

KGradeAllWnd::KGradeAllWnd(KViewCore& view) : m_view(view) {}

void KGradeAllWnd::Run(KLayer& layer) {
    bool gradeLocked = false;
    // The question is asked once per run, and the answer applies to every locked piece of the
    // layer.
    if (KCreateMark::IsLocked(&layer, nullptr)) {
        gradeLocked = KPrompt::Ask(kLockedQuestion, kLockedTitle);
    }
    if (KCreateMark::NeedBasePoint(&layer, nullptr)) {
        // Only a message: grading carries on afterwards.
        KPrompt::Message(kBasePointMessage, kBasePointTitle, KPrompt::IconEnum::Error);
    }
    // One run over the data frame serves every piece, rebuilt only when a
    // piece stands on another frame or grading changed the frame's lists.
    std::unique_ptr<KGradingRun> run;
    for (int i = 0; i < layer.GetPatternCount(); ++i) {
        KPattern* piece = layer.GetAtPattern(i);
        if (!piece || !piece->GetVisible() || !piece->GetCoarseOutline()) {
            continue;
        }
        KMarkData& marks = piece->GetMarkData();
        // A locked piece is skipped unless the answer was yes; a yes clears the piece's lock
        // before it is graded.
        if (marks.GetLocked()) {
            if (!gradeLocked) {
                continue;
            }
            marks.SetLocked(0);
        }
        KPatternGroup* group = layer.GetAtPatternGroup(layer.FindPatternGroup(piece));
        KFrame* dataFrame = KGroupShrink::DataFrameOf(piece);
        if (!run || run->Frame() != dataFrame || !run->IsCurrent()) {
            run = std::make_unique<KGradingRun>(dataFrame);
        }
        KCreateMark::GradePiece(group, piece, run.get(), [&](int step) {
            m_outlines.clear();
            for (int s = 0; s < marks.GetMarkEndingCount(); ++s) {
                if (KMarkEnding* size = marks.GetAtMarkEnding(s)) {
                    Collect(*size);
                }
            }
            double width = 0, height = 0;
            Normalise(width, height);
            // Only the first step sets scale and origin, so the later steps of the same piece are
            // not rescaled.
            if (step == 0) {
                Fit(width, height);
            }
            Draw();
        });
    }
}

void KGradeAllWnd::Collect(KMarkEnding& size) {
    AddClosed(size.GetCoarseOutline());
    AddClosed(size.GetCleanOutline());
    AddPairs(size.GetSiliuLine());
    for (int i = 0; i < size.GetInnerFlagCount(); ++i) {
        AddPairs(*size.GetAtInnerFlag(i));
    }
    for (int i = 0; i < size.GetOuterFlagCount(); ++i) {
        AddPairs(*size.GetAtOuterFlag(i));
    }
    for (int i = 0; i < size.GetFlagLineCount(); ++i) {
        AddWhole(*size.GetAtFlagLine(i));
    }
    for (int i = 0; i < size.GetFillLineCount(); ++i) {
        AddWhole(*size.GetAtFillLine(i));
    }
    for (int i = 0; i < size.GetZhikouLineCount(); ++i) {
        AddWhole(*size.GetAtZhikouLine(i));
    }
    for (int i = 0; i < size.GetNetLineCount(); ++i) {
        AddWhole(*size.GetAtNetLine(i));
    }
}

void KGradeAllWnd::AddClosed(const KVertexList& outline) {
    KGradeOutline& added = m_outlines.emplace_back();
    added.x = outline.m_x;
    added.y = outline.m_y;
    // Closes the ring by repeating the first point: three points become four, the last equal to
    // the first. An empty outline, or one whose x and y counts differ, is copied as it is.
    if (!added.x.empty() && added.x.size() == added.y.size()) {
        added.x.push_back(added.x.front());
        added.y.push_back(added.y.front());
    }
}

void KGradeAllWnd::AddPairs(const KVertexList& line) {
    const size_t n = std::min(line.m_x.size(), line.m_y.size());
    // Each consecutive pair becomes its own segment: with 5 points, (0,1) and (2,3) are drawn and
    // point 4 is dropped.
    for (size_t i = 0; i + 1 < n; i += 2) {
        KGradeOutline& added = m_outlines.emplace_back();
        added.x = {line.m_x[i], line.m_x[i + 1]};
        added.y = {line.m_y[i], line.m_y[i + 1]};
    }
}

void KGradeAllWnd::AddWhole(const KVertexList& line) {
    KGradeOutline& added = m_outlines.emplace_back();
    added.x = line.m_x;
    added.y = line.m_y;
}

void KGradeAllWnd::Normalise(double& width, double& height) {
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const KGradeOutline& outline : m_outlines) {
        for (const double x : outline.x) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
        for (const double y : outline.y) {
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // With no points at all the sentinels stay crossed: width and height become 0 and nothing is
    // moved.
    if (maxX < minX || maxY < minY) {
        width = height = 0;
        return;
    }
    for (KGradeOutline& outline : m_outlines) {
        // After the shift the smallest x and y are 0, so the width and height are measured from
        // the origin.
        outline.Move(-minX, -minY);
    }
    width = maxX - minX;
    height = maxY - minY;
}

void KGradeAllWnd::Fit(double width, double height) {
    const KDeviceRect client = m_view.GetClientRect();
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    // The fit box leaves an eighth of the client on the left and top and a quarter on the right
    // and bottom. For a client of 800 by 600 at 0,0 it spans 100..600 by 75..450, i.e. 500 by 375.
    const int left = client.left + w / 8;
    const int top = client.top + h / 8;
    const int right = client.right - w / 4;
    const int bottom = client.bottom - h / 4;
    const double fitWidth = right - left;
    const double fitHeight = bottom - top;
    // A line or a point has no extent one way: the other axis decides, and
    // nothing at all keeps the scale at 1.
    if (width > 0 && height > 0) {
        // Fitting 1000 by 500 into 500 by 375 gives min(0.5, 0.75) = 0.5.
        m_scale = std::min(fitWidth / width, fitHeight / height);
    } else if (width > 0) {
        m_scale = fitWidth / width;
    } else if (height > 0) {
        m_scale = fitHeight / height;
    } else {
        m_scale = 1.0;
    }
    // Centres the scaled drawing in the box. In the example above, originX = (500 - 500) / 2 + 100
    // = 100 and originY = (375 - 250) / 2 + 75 = 137.
    m_originX = static_cast<int>((fitWidth - width * m_scale) / 2 + left);
    m_originY = static_cast<int>((fitHeight - height * m_scale) / 2 + top);
}

void KGradeAllWnd::Draw() {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    const KColorRef background = setting ? setting->BkColor : kColorWhite;
    const KColorRef ink = setting ? setting->ObjectColor : kColorBlack;
    KSurface& dc = m_view.GetShownImage();
    // Mapping mode and origins are changed only between SaveDC and RestoreDC, so the view's own
    // settings return afterwards.
    const int saved = dc.SaveDC();
    // Device pixels of the client area, whatever the view's scroll.
    dc.SetMapMode(KSurface::kMapText);
    dc.SetViewportOrg(0, 0);
    dc.SetWindowOrg(0, 0);
    dc.FillRect({0, 0, dc.GetWidth(), dc.GetHeight()}, KBrush{KBrush::kSolid, background});
    dc.SelectObject(KPen{KPen::kSolid, 1, ink});
    for (const KGradeOutline& outline : m_outlines) {
        outline.Draw(dc, m_originX, m_originY, 0, 0, m_scale);
    }
    dc.RestoreDC(saved);
    // Each step is shown at once, rather than at the next paint.
    m_view.ShowNow();
}
