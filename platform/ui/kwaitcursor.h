#pragma once

// The wait cursor over work the user waits for: a guard shows it for its
// lifetime; guards nest and the cursor goes with the outermost. A guard
// covers the work alone: the checks, questions and messages around it come
// under the normal cursor. The program installs what draws it (the Qt
// override cursor); tests read IsShown(). User-interface thread only.
class KWaitCursor {
public:
    // What shows the cursor; not owned here.
    class Display {
    public:
        virtual ~Display();
        virtual void ShowWait(bool shown) = 0;
    };

    KWaitCursor();
    ~KWaitCursor();
    KWaitCursor(const KWaitCursor&) = delete;
    KWaitCursor& operator=(const KWaitCursor&) = delete;

    static bool IsShown();
    // Null uninstalls; the cursor then shows nowhere but in IsShown().
    static void Install(Display* display);
    static Display* Installed();
};
