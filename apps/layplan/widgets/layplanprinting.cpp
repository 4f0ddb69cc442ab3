/*
 * Gives KPagePrinting two callbacks that hold the view by reference, so the view must outlive this
 * object.
 */
#include "apps/layplan/widgets/layplanprinting.h"

#include "apps/layplan/view/layplanview.h"

LayplanPrinting::LayplanPrinting(LayplanView& view, QWidget* parent)
    : KPagePrinting({[&view](long widthMm, long heightMm) { return view.BeginPrinting(widthMm, heightMm); },
                     [&view](long hdc, long widthMm, long heightMm) {
                         return view.PrintPage(hdc, widthMm, heightMm);
                     }},
                    {}, parent) {}
