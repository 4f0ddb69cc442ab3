#pragma once

class KBaseWnd;
class KDC;
class KSurface;

// The one bridge through which the digitizer tools reach the host's view.
// The host makes one instance; the static facades answer null (or do
// nothing) while none is registered.
class KBaseMessage {
public:
    // Notifications the tools send.
    static constexpr unsigned kPieceAdded = 4;

    KBaseMessage();
    KBaseMessage(const KBaseMessage&) = delete;
    KBaseMessage& operator=(const KBaseMessage&) = delete;
    virtual ~KBaseMessage();

    // The view's window, or null while there is none.
    virtual KBaseWnd* _GetWnd() = 0;
    // The view's drawing context attached to the surface (the view's own when
    // null), clipped to the client rectangle, draw mode 0; null without a
    // view window.
    virtual KDC* _GetKDC(KSurface* surface) = 0;
    virtual void _Refresh(int erase) = 0;
    virtual void _EraseBkgnd() = 0;
    virtual void _SendMessage(unsigned type, unsigned wParam, long lParam) = 0;
    // Makes the library picture with the id the mouse cursor (see
    // KDigitIcons); answers the previous id.
    virtual unsigned _SetIconCursor(unsigned id) = 0;

    static KBaseMessage* GetVMessage() { return s_instance; }
    static KBaseWnd* GetWnd();
    static KDC* GetKDC(KSurface* surface);
    static void Refresh(int erase);
    static void EraseBkgnd();
    static void SendMessage(unsigned type, unsigned wParam, long lParam);
    // 0 without a bridge.
    static unsigned SetIconCursor(unsigned id);

private:
    static KBaseMessage* s_instance;
};
