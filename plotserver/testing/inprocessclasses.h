#pragma once

#include <cstdint>
#include <vector>

#include "platform/component/kcomruntime.h"
#include "plotserver/server/vzplotmodule.h"

// Makes the server's classes creatable in a program that links the server's
// code directly (tests, fuzz targets, tools), as the registry makes them for
// clients of the library. Revoked when it goes.
class InProcessClasses {
public:
    InProcessClasses() {
        for (const ServerClass& entry : ServerClasses()) {
            IClassFactory& factory = entry.factory();
            uint32_t cookie = 0;
            factory.AddRef();
            if (CoRegisterClassObject(entry.clsid, &factory, &cookie) == S_OK) {
                m_cookies.push_back(cookie);
            }
            factory.Release();
        }
    }
    ~InProcessClasses() {
        for (uint32_t cookie : m_cookies) CoRevokeClassObject(cookie);
    }
    InProcessClasses(const InProcessClasses&) = delete;
    InProcessClasses& operator=(const InProcessClasses&) = delete;

private:
    std::vector<uint32_t> m_cookies;
};
