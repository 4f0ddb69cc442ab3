#pragma once

#include "core/draw/kdc.h"

// Drawing state held for the length of a C++ scope: what a scope changes on
// the drawing context comes back when it ends, so nested drawing steps cannot
// leak a pen or a coordinate block into each other.

// A pen selected for the scope; the previous pen comes back.
class KPenScope {
public:
    KPenScope(KDC* dc, KColorRef color, int style = KPen::kSolid, int width = 1)
        : m_dc(dc), m_previous(dc->SelectObject(KPen{style, width, color})) {}
    ~KPenScope() { m_dc->SelectObject(m_previous); }
    KPenScope(const KPenScope&) = delete;
    KPenScope& operator=(const KPenScope&) = delete;

private:
    KDC* m_dc;
    KPen m_previous;
};

// The coordinate block of the context kept for the scope: the one given is
// attached (or, with none, the present one may be changed freely) and the
// previous one comes back at the end.
class KCoordScope {
public:
    explicit KCoordScope(KDC* dc) : m_dc(dc), m_previous(dc->GetCoordinate()) {}
    KCoordScope(KDC* dc, const KCoordinate& coordinate) : KCoordScope(dc) {
        m_dc->Attach(coordinate);
    }
    ~KCoordScope() { m_dc->Attach(m_previous); }
    KCoordScope(const KCoordScope&) = delete;
    KCoordScope& operator=(const KCoordScope&) = delete;

private:
    KDC* m_dc;
    KCoordinate m_previous;
};

// A text colour set for the scope; the previous one comes back.
class KTextColorScope {
public:
    KTextColorScope(KDC* dc, KColorRef color) : m_dc(dc), m_previous(dc->SetTextColor(color)) {}
    ~KTextColorScope() { m_dc->SetTextColor(m_previous); }
    KTextColorScope(const KTextColorScope&) = delete;
    KTextColorScope& operator=(const KTextColorScope&) = delete;

private:
    KDC* m_dc;
    KColorRef m_previous;
};
