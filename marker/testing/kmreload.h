#pragma once

#include <gtest/gtest.h>

#include <string>

#include "marker/model/layer/kmlayer.h"
#include "platform/file/kfile.h"

// The layer as the marker file holds it.
inline std::string KMLayerBytes(const KMLayer& layer) {
    KFile file;
    EXPECT_TRUE(layer.Save(&file));
    return file.Bytes();
}

// The marker file of the layer, read into a fresh layer, is written again
// byte for byte.
inline void ExpectKMReloadIdentical(const KMLayer& layer) {
    const std::string bytes = KMLayerBytes(layer);
    KMLayer reloaded;
    KFile in(bytes);
    ASSERT_TRUE(reloaded.Load(&in));
    EXPECT_TRUE(KMLayerBytes(reloaded) == bytes) << "the reloaded marker differs";
}
