#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/model/base/kobject.h"
#include "core/model/base/kreaddata.h"
#include "platform/file/kfile.h"

// An object's record as a save context writes it alone.
inline std::string SaveRecord(const KObject& object) {
    KFile file;
    KReadData data;
    EXPECT_TRUE(object.Save(&file, &data));
    return file.Bytes();
}
