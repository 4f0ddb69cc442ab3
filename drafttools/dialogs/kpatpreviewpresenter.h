#pragma once

#include <vector>

class KVertexList;

// The two-part preview without its window: outlines A and B in pixels of
// the window, whether each is selected, the fit into the window and the
// press that flips a part.
class KPATPreviewPresenter {
public:
    // The points of one part; after a fit, in pixels of the client area.
    struct Part {
        std::vector<double> x;
        std::vector<double> y;
        bool selected = false;
    };

    // Copies both outlines (null: an empty part), clears both flags and fits.
    void SetParts(const KVertexList* a, const KVertexList* b, int clientWidth, int clientHeight);
    void GetSelect(bool& a, bool& b) const;

    // Scales and centres both parts together into the client less 8 pixels
    // each side, keeping their proportions. Nothing moves when that margin
    // leaves no room or the parts have neither width nor height.
    void Fit(int clientWidth, int clientHeight);
    // A left press at a client pixel flips each part the point lies in.
    void OnLButtonDown(double x, double y);

    const Part& GetPartA() const { return m_a; }
    const Part& GetPartB() const { return m_b; }

    // Whether the point lies in the closed outline (non-zero winding, as it
    // is filled).
    static bool Contains(const Part& part, double x, double y);

private:
    Part m_a;
    Part m_b;
};
