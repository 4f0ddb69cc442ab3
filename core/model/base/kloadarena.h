#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

// Memory for the objects, values and rules a document load makes: a file of
// 100,000 points makes several hundred thousand of them, and one heap
// allocation each (with its first-touch page fault) is most of the load.
// Items come from large blocks by bumping a pointer instead.
//
// KObject, KSource and KDataObject allocate through Allocate and Release (their
// class operator new and delete), so every item is deleted as before, by
// whoever owns it, on any thread. Each item holds a share of its block: a block
// goes back to the heap when the arena has moved on from it and its last item
// was deleted, so an item may outlive the arena (an undo step, a layer that
// took it over) and a block never outlives its items.
//
// An arena serves the thread that opens a Scope with it; elsewhere, and with
// no scope open, items come from the heap as usual.
class KLoadArena {
public:
    KLoadArena() = default;
    // Lets go of the block being filled (its items keep it).
    ~KLoadArena();
    KLoadArena(const KLoadArena&) = delete;
    KLoadArena& operator=(const KLoadArena&) = delete;

    // While a scope lives, the items made on its thread come from the arena;
    // scopes nest, the innermost serving.
    class Scope {
    public:
        explicit Scope(KLoadArena& arena);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        KLoadArena* m_outer;
    };

    // Memory for one item of size bytes, aligned for any type: from the arena
    // in scope on this thread, or from the heap. Throws std::bad_alloc.
    static void* Allocate(size_t size);
    // Gives back what Allocate answered (null is ignored).
    static void Release(void* item) noexcept;

private:
    struct Block;
    // From the block being filled, a new one when it is full; null for an
    // item too large for blocks.
    void* Take(size_t size);
    void LetGo() noexcept;

    Block* m_block = nullptr;  // the block being filled, or none
    size_t m_taken = 0;        // items taken from it
    size_t m_blockBytes = 0;   // its size; the next is twice, up to a huge page
};

// A standard allocator over KLoadArena::Allocate and Release, for the lists
// inside the items a load makes (a rule's lists of objects and values): they
// come from the same blocks while a scope is open, from the heap otherwise.
template <typename T>
class KLoadArenaAllocator {
public:
    using value_type = T;

    KLoadArenaAllocator() noexcept = default;
    template <typename U>
    KLoadArenaAllocator(const KLoadArenaAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        if (count > std::numeric_limits<size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(KLoadArena::Allocate(count * sizeof(T)));
    }
    void deallocate(T* items, size_t) noexcept { KLoadArena::Release(items); }

    template <typename U>
    bool operator==(const KLoadArenaAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T>
using KLoadArenaVector = std::vector<T, KLoadArenaAllocator<T>>;
