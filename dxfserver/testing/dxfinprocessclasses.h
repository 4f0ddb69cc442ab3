#pragma once

#include <cstdint>
#include <vector>

#include "dxfserver/server/dxfmodule.h"
#include "platform/component/kcomruntime.h"

// Makes the component's seven classes creatable by class identifier in a
// program that links the component's code directly (tests, fuzz targets),
// as the registry makes them for clients of the module. Revoked when it goes.
class DxfInProcessClasses {
public:
    DxfInProcessClasses() {
        for (const DxfServerClass& entry : DxfServerClasses()) {
            IClassFactory& factory = entry.factory();
            uint32_t cookie = 0;
            factory.AddRef();
            if (CoRegisterClassObject(entry.clsid, &factory, &cookie) == S_OK) {
                m_cookies.push_back(cookie);
            }
            factory.Release();
        }
    }
    ~DxfInProcessClasses() {
        for (uint32_t cookie : m_cookies) CoRevokeClassObject(cookie);
    }
    DxfInProcessClasses(const DxfInProcessClasses&) = delete;
    DxfInProcessClasses& operator=(const DxfInProcessClasses&) = delete;

private:
    std::vector<uint32_t> m_cookies;
};
