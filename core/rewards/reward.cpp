/*
 * Holds one sticker's state, and stores a new status before raising StatusChanged, so a handler
 * that reads Status already sees the new value.
 */
#include "core/rewards/reward.hpp"

namespace core::rewards {

Reward::Reward(std::string id, rewards::Status status, foundation::DateTime receivedDate)
    : _id(std::move(id)), _status(status), _receivedDate(receivedDate) {}

void Reward::SetStatus(rewards::Status status) {
    if (_status == status) return;
    _status = status;
    StatusChanged.Raise(*this);
}

void Reward::Received() {
    if (_status == Status::New) SetStatus(Status::None);
}

}  // namespace core::rewards
