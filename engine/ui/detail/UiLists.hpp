#pragma once
// Every UI root and panel that exists, in no particular order, so the drawing pass can find the UI
// from the top down instead of asking every renderer what is above it. Each registers itself while it
// lives.
#include <vector>

namespace engine::detail {

template <class T>
std::vector<T*>& AllOf() {
    static std::vector<T*> all;
    return all;
}

}  // namespace engine::detail
