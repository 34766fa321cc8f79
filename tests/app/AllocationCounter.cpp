/*
 * Replaces the global operator new and delete with malloc and free, so that each allocation
 * through them passes Note first. Two numbers per thread carry the state: how many counters are
 * alive and how many allocations were noted. A counter stores the total at its start and reports
 * the difference, so counters can be nested.
 */
#include "AllocationCounter.hpp"

#include <cstdlib>
#include <new>

namespace {
thread_local int armed = 0;
thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size) {
    AllocationCounter::Note();
    // malloc(0) may return null, which would look like a failure, so one byte is requested
    // instead.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

AllocationCounter::AllocationCounter() : start_(allocations) {
    ++armed;
}

AllocationCounter::~AllocationCounter() {
    --armed;
}

std::size_t AllocationCounter::count() const {
    return allocations - start_;
}

void AllocationCounter::Note() {
    if (armed) ++allocations;
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    AllocationCounter::Note();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    AllocationCounter::Note();
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
