/*
 * Issues object ids from 1, leaving 0 to unset handles, and marks records dead.
 */
#include "engine/core/Object.hpp"

namespace engine {

namespace {
std::uint64_t g_nextId = 0;
}

Object::Object() : life_(std::make_shared<Life>()) {
    life_->id = ++g_nextId;
}

Object::~Object() {
    life_->alive = false;
}

}  // namespace engine
