// For a test program of its own: replaces operator new with one that throws
// std::bad_alloc once the allocations allowed have been made, for everything
// linked into the program. One source file of the program includes it.
#pragma once

#include <cstdlib>
#include <new>

namespace {
// Allocations still allowed before the next one fails; negative: no limit.
long g_allocationsLeft = -1;
}  // namespace

void* operator new(std::size_t size) {
    if (g_allocationsLeft == 0) throw std::bad_alloc();
    if (g_allocationsLeft > 0) --g_allocationsLeft;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
