/*
 * Hands out object ids counting up from 1 and ends the life token on destruction.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<uint64_t> nextObjectId{1};
} // namespace

Object::Object() : id_(nextObjectId++), life_(std::make_shared<LifeToken>()) {}

Object::~Object() {
    life_->alive = false;
}

} // namespace platform
