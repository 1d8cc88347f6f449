#include "engine/core/FreeBlocks.h"

#include <array>

namespace engine::FreeBlocks {

namespace {
// Each block starts with a header saying which list it goes back to; what it holds follows,
// aligned as the heap aligns.
constexpr std::size_t kHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kStep = 64;
constexpr std::size_t kSizes = maxPooled / kStep;
constexpr std::size_t kUnpooled = kSizes;  // the header of a block straight from the heap

struct FreeBlock {
    FreeBlock* next;
};

// Free blocks by size. Trivially destructible, so a block given back while the thread ends
// still finds its list.
thread_local std::array<FreeBlock*, kSizes> freeLists{};

std::size_t sizeIndex(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kStep; }

void* payloadOf(void* block, std::size_t index) {
    *static_cast<std::size_t*>(block) = index;
    return static_cast<char*>(block) + kHeader;
}

void* newBlock(std::size_t index) { return ::operator new(kHeader + (index + 1) * kStep); }
}  // namespace

void* take(std::size_t bytes) {
    if (bytes > maxPooled) return payloadOf(::operator new(kHeader + bytes), kUnpooled);
    const std::size_t index = sizeIndex(bytes);
    if (FreeBlock* free = freeLists[index]) {
        freeLists[index] = free->next;
        return payloadOf(free, index);
    }
    return payloadOf(newBlock(index), index);
}

void give(void* payload) noexcept {
    if (!payload) return;
    void* block = static_cast<char*>(payload) - kHeader;
    const std::size_t index = *static_cast<std::size_t*>(block);
    if (index == kUnpooled) {
        ::operator delete(block);
        return;
    }
    freeLists[index] = ::new (block) FreeBlock{freeLists[index]};
}

std::size_t spare(std::size_t bytes) {
    if (bytes > maxPooled) return 0;
    std::size_t count = 0;
    for (const FreeBlock* b = freeLists[sizeIndex(bytes)]; b; b = b->next) ++count;
    return count;
}

void reserve(std::size_t bytes, std::size_t count) {
    if (bytes > maxPooled) return;
    const std::size_t index = sizeIndex(bytes);
    for (std::size_t have = spare(bytes); have < count; ++have)
        freeLists[index] = ::new (newBlock(index)) FreeBlock{freeLists[index]};
}

}  // namespace engine::FreeBlocks
