#include "core/model/base/kloadarena.h"

#include <algorithm>
#include <atomic>
#include <new>

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

namespace {

constexpr size_t kAlign = alignof(std::max_align_t);

constexpr size_t RoundUp(size_t size) {
    return (size + kAlign - 1) / kAlign * kAlign;
}

// Every item is preceded by a header naming its block (null for an item from
// the heap) and its size; the header keeps the item aligned for any type.
struct ItemHeader {
    void* block;
    size_t bytes;  // the header included
};
constexpr size_t kHeader = RoundUp(sizeof(ItemHeader));

// A small document takes small blocks; a large one grows them to a huge page,
// which the kernel backs with one fault instead of one per 4 kB page.
constexpr size_t kFirstBlockBytes = size_t{64} * 1024;
constexpr size_t kHugePageBytes = size_t{2} * 1024 * 1024;
// Larger items (none of the model's classes) come from the heap.
constexpr size_t kMaxItemBytes = size_t{8} * 1024;
// The arena's share of the block it fills: far more than the items a block
// can hold, so the count reaches zero only after the arena let go.
constexpr size_t kArenaHold = size_t{1} << 40;

constexpr std::align_val_t BlockAlignment(size_t bytes) {
    return std::align_val_t{bytes >= kHugePageBytes ? kHugePageBytes : kAlign};
}

thread_local KLoadArena* t_current = nullptr;

}  // namespace

struct KLoadArena::Block {
    std::atomic<size_t> shares{kArenaHold};
    size_t bytes = 0;  // the whole block, this header included
    size_t used = 0;   // from the block's start

    static Block* Make(size_t bytes) {
        void* memory = ::operator new(bytes, BlockAlignment(bytes));
        if (bytes >= kHugePageBytes) {
            (void)::madvise(memory, bytes, MADV_HUGEPAGE);  // advice only
        }
        Block* block = new (memory) Block;
        block->bytes = bytes;
        block->used = RoundUp(sizeof(Block));
        ASAN_POISON_MEMORY_REGION(block->Start() + block->used, bytes - block->used);
        return block;
    }

    char* Start() { return reinterpret_cast<char*>(this); }

    // Drops count shares; the last one frees the block.
    void Drop(size_t count) noexcept {
        if (shares.fetch_sub(count, std::memory_order_acq_rel) == count) {
            const size_t size = bytes;
            ASAN_UNPOISON_MEMORY_REGION(Start(), size);
            this->~Block();
            ::operator delete(static_cast<void*>(this), BlockAlignment(size));
        }
    }
};

KLoadArena::~KLoadArena() {
    LetGo();
}

KLoadArena::Scope::Scope(KLoadArena& arena) : m_outer(t_current) {
    t_current = &arena;
}

KLoadArena::Scope::~Scope() {
    t_current = m_outer;
}

void KLoadArena::LetGo() noexcept {
    if (m_block) {
        Block* block = m_block;
        m_block = nullptr;
        block->Drop(kArenaHold - m_taken);
        m_taken = 0;
    }
}

void* KLoadArena::Take(size_t size) {
    const size_t need = kHeader + RoundUp(size);
    if (need > kMaxItemBytes) {
        return nullptr;
    }
    if (!m_block || m_block->used + need > m_block->bytes) {
        m_blockBytes = m_blockBytes == 0 ? kFirstBlockBytes
                                         : std::min(2 * m_blockBytes, kHugePageBytes);
        Block* fresh = Block::Make(m_blockBytes);
        LetGo();
        m_block = fresh;
    }
    char* at = m_block->Start() + m_block->used;
    m_block->used += need;
    ++m_taken;
    ASAN_UNPOISON_MEMORY_REGION(at, need);
    new (at) ItemHeader{m_block, need};
    return at + kHeader;
}

void* KLoadArena::Allocate(size_t size) {
    if (t_current) {
        if (void* item = t_current->Take(size)) {
            return item;
        }
    }
    void* memory = ::operator new(kHeader + size);
    new (memory) ItemHeader{nullptr, kHeader + size};
    return static_cast<char*>(memory) + kHeader;
}

void KLoadArena::Release(void* item) noexcept {
    if (!item) {
        return;
    }
    char* memory = static_cast<char*>(item) - kHeader;
    const ItemHeader header = *reinterpret_cast<const ItemHeader*>(memory);
    if (!header.block) {
        ::operator delete(memory);
        return;
    }
    // The item's bytes stay in the block until the block goes: a use after
    // deletion is still caught under the address sanitizer.
    ASAN_POISON_MEMORY_REGION(memory, header.bytes);
    static_cast<Block*>(header.block)->Drop(1);
}
