#pragma once

#include <cstdint>
#include <vector>

#include "platform/component/kcomruntime.h"
#include "platform/component/kserverclasses.h"

// Makes a component's classes creatable by class identifier in a program
// that links the component's code directly (tests, fuzz targets, tools), as
// the registry makes them for clients of the module. Revoked when it goes.
class KInProcessClasses {
public:
    explicit KInProcessClasses(const std::vector<KServerClass>& classes) {
        for (const KServerClass& entry : classes) {
            IClassFactory& factory = entry.factory();
            uint32_t cookie = 0;
            factory.AddRef();
            if (CoRegisterClassObject(entry.clsid, &factory, &cookie) == S_OK) {
                m_cookies.push_back(cookie);
            }
            factory.Release();
        }
    }
    ~KInProcessClasses() {
        for (uint32_t cookie : m_cookies) CoRevokeClassObject(cookie);
    }
    KInProcessClasses(const KInProcessClasses&) = delete;
    KInProcessClasses& operator=(const KInProcessClasses&) = delete;

private:
    std::vector<uint32_t> m_cookies;
};
