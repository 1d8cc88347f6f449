#pragma once
// Small blocks of memory kept for reuse: a block given back waits, by size, for the next
// request of about its size, so things made and dropped again and again (routines' frames,
// tweens) take no heap memory once blocks of their size exist. Sizes go up in steps of 64
// bytes; requests of more than maxPooled bytes go to the heap every time.
//
// Blocks are never handed back to the heap: a size's count is the most in use at once (or
// reserved). Each thread has blocks of its own; the engine uses them on its frame loop's.
#include <cstddef>
#include <new>

namespace engine::FreeBlocks {

inline constexpr std::size_t maxPooled = 2048;  // bytes

/// A block of at least `bytes`: a free one of its size, or a new one.
void* take(std::size_t bytes);
/// Gives back a block from take() for reuse.
void give(void* block) noexcept;
/// How many free blocks would serve `bytes` now.
std::size_t spare(std::size_t bytes);
/// Makes blocks until `count` are free for `bytes`.
void reserve(std::size_t bytes, std::size_t count);

/// The same blocks for the standard library's allocating helpers (std::allocate_shared).
template <typename T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) noexcept { give(p); }
    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::FreeBlocks
