#include "core/model/base/kloadarena.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <vector>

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

// Huge blocks whose items are all gone wait here for the next load, up to
// kKeptBlocks of them: a fresh block's pages are cleared by the kernel at
// their first touch, which cost a repeated load as much as all its parsing.
// Like the heap's own free lists, the memory stays with the process.
constexpr size_t kKeptBlocks = 64;  // 128 MB

class KeptBlocks {
public:
    // A kept block's memory, or null.
    void* Take() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_blocks.empty()) {
            return nullptr;
        }
        void* memory = m_blocks.back();
        m_blocks.pop_back();
        return memory;
    }

    // Whether the memory of a huge block was kept; the caller frees it if not.
    bool Keep(void* memory) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_blocks.size() >= kKeptBlocks) {
            return false;
        }
        m_blocks.reserve(kKeptBlocks);
        m_blocks.push_back(memory);
        return true;
    }

private:
    std::mutex m_mutex;
    std::vector<void*> m_blocks;
};

// Never destroyed: blocks may come back from objects destroyed at exit.
KeptBlocks& Kept() {
    static KeptBlocks* const kept = new KeptBlocks;
    return *kept;
}

}  // namespace

struct KLoadArena::Block {
    std::atomic<size_t> shares{kArenaHold};
    size_t bytes = 0;  // the whole block, this header included
    size_t used = 0;   // from the block's start

    // A block of about `bytes`: a kept huge block when there is one, whatever
    // the size asked, since its pages are already there.
    static Block* Make(size_t bytes) {
        void* memory = Kept().Take();
        if (memory) {
            bytes = kHugePageBytes;
        } else {
            memory = ::operator new(bytes, BlockAlignment(bytes));
            if (bytes >= kHugePageBytes) {
                (void)::madvise(memory, bytes, MADV_HUGEPAGE);  // advice only
            }
        }
        ASAN_UNPOISON_MEMORY_REGION(memory, RoundUp(sizeof(Block)));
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
            this->~Block();
            void* memory = this;
            if (size == kHugePageBytes) {
                ASAN_POISON_MEMORY_REGION(memory, size);
                if (Kept().Keep(memory)) {
                    return;
                }
            }
            ASAN_UNPOISON_MEMORY_REGION(memory, size);
            ::operator delete(memory, BlockAlignment(size));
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
