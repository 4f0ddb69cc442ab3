/*
 * Points the output-switch page at the system variables' put-out record, so loading and storing
 * edit that record.
 */
#include "marker/widgets/ksyssettingpage5.h"

#include "marker/model/maker/kmaker.h"

KPutOutControl* KSysSettingPage5::Target() { return &m_maker.GetSystemVar()->GetPutOutControl(); }
