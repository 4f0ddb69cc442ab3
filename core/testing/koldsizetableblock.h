#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/sizetable/ksizetable.h"
#include "platform/file/kfile.h"

// A size-table block turned into the older form that files still hold: tag
// "BEGINSIZETABLE" and no inch-fraction mode after the group's texts. Empty
// when the block given is not a current one.
inline std::string OldSizeTableBlock(const std::string& currentBlock) {
    KFile current(currentBlock);
    int32_t length = 0;
    int32_t mode = 0;
    std::string tag, name, memo, groupName, groupMemo;
    current.ReadInt(length);
    current.ReadText(tag);
    current.ReadText(name);
    current.ReadText(memo);
    current.ReadText(groupName);
    current.ReadText(groupMemo);
    current.ReadInt(mode);
    if (!current.ok() || tag != KSizeTable::kBeginTag) {
        return std::string();
    }
    KFile old;
    const size_t block = old.BeginBlock();
    old.WriteText(KSizeTable::kOldBeginTag);
    old.WriteText(name);
    old.WriteText(memo);
    old.WriteText(groupName);
    old.WriteText(groupMemo);
    old.WriteBytes(std::string_view(current.Bytes()).substr(current.GetPosition()));
    old.EndBlock(block, KFile::BlockLength::kWithLengthWord);
    return old.Bytes();
}
