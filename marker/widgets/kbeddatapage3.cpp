/*
 * Points the output switch page at the bed's put-out control, or at nothing while no bed is set.
 */
#include "marker/widgets/kbeddatapage3.h"

#include "marker/model/bed/kmbed.h"

KPutOutControl* KBedDataPage3::Target() { return m_bed ? &m_bed->GetPutOutControl() : nullptr; }
