#pragma once

class QPainter;

// Device-context handles: a whole number that stands for a painter across
// interfaces that carry handles as integers. The caller registers its painter
// already set up (0.1 mm per unit with y up, the page's origin in place) and
// removes it when done. An unknown handle finds nothing.
namespace KDeviceContexts {

// A new handle, never 0; the painter is not owned.
int Register(QPainter* painter);
void Unregister(int handle);
// The painter of the handle, or null.
QPainter* Find(int handle);

// Registers a painter for the life of the object.
class Scope {
public:
    explicit Scope(QPainter* painter) : m_handle(Register(painter)) {}
    ~Scope() { Unregister(m_handle); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    int Handle() const { return m_handle; }

private:
    int m_handle;
};

}  // namespace KDeviceContexts
