#pragma once
// One sticker the child owns.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "foundation/common/date_time.hpp"

#include <string>

namespace core::rewards {

// New: earned and not yet seen.
PELLO_ENUM(Status, int32_t, None = 0, New = 1)

class IReward {
public:
    virtual ~IReward() = default;
    virtual const std::string& Id() const = 0;
    virtual rewards::Status Status() const = 0;
    // The universal date, at midnight, on which it was earned.
    virtual foundation::DateTime ReceivedDate() const = 0;
    engine::Event<IReward&> StatusChanged;
    // Marks a new sticker seen.
    virtual void Received() = 0;
};

class Reward final : public engine::Object, public IReward {
public:
    Reward(std::string id, rewards::Status status, foundation::DateTime receivedDate);
    const std::string& Id() const override { return _id; }
    rewards::Status Status() const override { return _status; }
    // Raises StatusChanged when the status differs.
    void SetStatus(rewards::Status status);
    foundation::DateTime ReceivedDate() const override { return _receivedDate; }
    // The development tools' edit: the store keeps it once the distributor saves.
    void SetReceivedDate(foundation::DateTime date) { _receivedDate = date; }
    void Received() override;

private:
    std::string _id;
    rewards::Status _status;
    foundation::DateTime _receivedDate;
};

}  // namespace core::rewards
