#pragma once
#include <cstddef>

// Counts the heap allocations made by the calling thread while it is alive, through the test
// program's own global operator new. For checking that a per-frame path allocates nothing.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t count() const;

    // Called by the global operator new of the test program.
    static void Note();

private:
    std::size_t start_;
};
