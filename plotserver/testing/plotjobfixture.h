#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "plotserver/output/plotjob.h"
#include "plotserver/settings/poltobjectarray.h"

// A page job over a plotter list of one current profile (the defaults: pages
// 500 x 1000 mm, 0.025 mm steps) that tests may change.
class PlotJobFixture {
public:
    PlotJobFixture() {
        m_list.Add(PoltObject());
        m_list.SetCurrent(0);
        m_job.SetPoltArray(&m_list);
    }

    PlotJob& Job() { return m_job; }
    PoltObject& Profile() { return *m_list.GetCurrentProfile(); }
    PoltObjectArray& List() { return m_list; }

    static std::unique_ptr<GPolyline> Polyline(std::initializer_list<std::pair<double, double>> points,
                                               const std::string& name = "0") {
        auto polyline = std::make_unique<GPolyline>();
        for (const auto& [x, y] : points) polyline->AddPoint(x, y);
        polyline->SetName(name);
        return polyline;
    }
    void Add(std::initializer_list<std::pair<double, double>> points, const std::string& name = "0") {
        m_job.AddPolyline(Polyline(points, name));
    }

    // Two pages: an open line across the page border (pen 0), a closed
    // triangle given from its right corner (pen 1), a polyline on page 2
    // (pen 2) and one of pen 3, which the writers with data passes leave out.
    void AddTwoPageFixture() {
        Add({{10, 10}, {700, 50}}, "0");
        Add({{200, 100}, {150, 180}, {100, 100}, {200, 100}}, "1");
        Add({{600, 300}, {650, 320}, {680, 300}}, "2");
        Add({{50, 400}, {60, 410}}, "3");
    }

private:
    PoltObjectArray m_list;
    PlotJob m_job;
};
