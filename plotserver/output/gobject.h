#pragma once

#include <string>

// Root of the server's own output geometry, apart from the component objects
// clients fill. The name carries a number by convention (a polyline's pen).
class GObject {
public:
    GObject() = default;
    virtual ~GObject() = default;
    GObject(const GObject&) = default;
    GObject& operator=(const GObject&) = default;

    // The class name, which tells a consumer what kind of stroke it holds.
    virtual const char* GetRuntimeClass() const { return "GObject"; }
    virtual GObject& Assign(const GObject& other) {
        m_name = other.m_name;
        return *this;
    }
    virtual void Move(double dx, double dy) = 0;
    virtual void Rotate(double cx, double cy, double angle) = 0;

    std::string GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
};
