/*
 * Holds a text string and turns it into a compound line. The text is traced with the program
 * folder's vector font file at the given position, size and angle, and each stroke point is added
 * to a new IComline; if that object cannot be made, *pline is null yet S_OK is returned.
 */
#include "plotserver/server/iprinttext.h"

#include "plotserver/interfaces/vzplotids.h"
#include "plotserver/output/vectorfont.h"
#include "plotserver/settings/programfolder.h"

HRESULT IPrintText::get_Text(std::string* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_text;
    return S_OK;
}

HRESULT IPrintText::put_Text(const char* value) {
    m_text = value ? value : "";
    return S_OK;
}

std::filesystem::path IPrintText::FontPath() { return ProgramFolder() / "HxrCCvec.lib"; }

HRESULT IPrintText::GetTextShape(IIComline** pline, int32_t /*hDC*/, double x, double y, double cx,
                                 double cy, double a) {
    if (!pline) return E_POINTER;
    GComLine strokes;
    TextToStrokes(FontPath(), strokes, x, y, cx, cy, a, m_text);
    *pline = ServerModule::Create<IIComline>(CLSID_IComline);
    if (*pline) {
        for (int i = 0; i < strokes.GetCount(); ++i) (*pline)->Add(strokes.X[i], strokes.Y[i]);
    }
    return S_OK;
}
