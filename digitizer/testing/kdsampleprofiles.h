#pragma once

// Digitizer profiles for the tests and the fuzz seeds.

#include <string>

#include "digitizer/device/digitalobject.h"
#include "digitizer/device/digitalobjectarray.h"

namespace kdsample {

// Every field away from its default.
inline DigitalObject FullProfile() {
    DigitalObject profile;
    profile.SetName("数字化仪 A0");
    profile.SetFormat("AA XXXXX YYYYY");
    for (int i = 0; i < 5; ++i) profile.SetAtInitData(i, "init" + std::to_string(i));
    profile.SetChar('1', "1A");
    profile.SetChar('F', "Z");
    profile.SetCharCount(12);
    profile.SetLength(900);
    profile.SetWidth(1500);
    profile.SetInch(1);
    profile.SetStep(1000);
    profile.SetUpLeft(0);
    profile.GetSetting() = CPortSetting{3, 19200, 'E', 7, 2};
    return profile;
}

// The full profile, then a default one with a comma-separated template.
inline void FillProfiles(DigitalObjectArray& list) {
    *list.AddData() = FullProfile();
    list.AddData()->SetFormat("A,XXXXX,YYYYY");
    list.SetCurrData(0);
}

}  // namespace kdsample
