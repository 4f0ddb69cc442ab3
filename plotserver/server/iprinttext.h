/*
 * Declares a text object whose string is set and read through the Text property; GetTextShape
 * converts the string into strokes of the font file named by FontPath.
 */
#pragma once

#include <filesystem>
#include <string>

#include "plotserver/interfaces/iiprinttext.h"
#include "plotserver/server/serverobject.h"

// A text that turns into strokes of the plotter font.
class IPrintText : public ServerObject<IIPrintText> {
public:
    HRESULT get_Text(std::string* pVal) override;
    HRESULT put_Text(const char* value) override;
    HRESULT GetTextShape(IIComline** pline, int32_t hDC, double x, double y, double cx, double cy,
                         double a) override;

    static std::filesystem::path FontPath();

private:
    std::string m_text;
};
