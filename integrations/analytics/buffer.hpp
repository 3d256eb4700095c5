#pragma once
// A list kept oldest first under one key of the shared "DataBuffer" store; every change stores the
// whole list again.

#include "engine/storage/storage_reports.hpp"
#include "integrations/analytics/buffer_container.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace integrations {

template <class T>
class Buffer {
public:
    static constexpr size_t InitialCapacity = 20;

    explicit Buffer(std::string saveKey) : BufferKey(std::move(saveKey)) {
        auto stored = BufferContainer::Container().GetObject<nlohmann::ordered_json>(BufferKey);
        BufferData.reserve(stored.is_array() ? stored.size() : InitialCapacity);
        if (!stored.is_array()) return;
        size_t skipped = 0;
        for (const auto& item : stored) {
            try {
                BufferData.push_back(std::make_shared<T>(item.template get<T>()));
            } catch (const std::exception&) {
                ++skipped;
            }
        }
        // An item that cannot be read costs only itself.
        if (skipped > 0)
            engine::StorageReports::Report(fmt::format("{}: {} of the {} items under {} cannot be read and are dropped",
                                                       BufferContainer::Container().SavePath().string(), skipped,
                                                       stored.size(), BufferKey));
    }
    virtual ~Buffer() = default;

    size_t Count() const noexcept { return BufferData.size(); }

    virtual void Add(std::shared_ptr<T> item) {
        BufferData.push_back(std::move(item));
        Store();
    }

    // The oldest item, or null when empty.
    virtual std::shared_ptr<T> Get(bool withRemove) {
        if (BufferData.empty()) return nullptr;
        auto item = BufferData.front();
        if (withRemove) {
            BufferData.erase(BufferData.begin());
            Store();
        }
        return item;
    }

    // The oldest `count` items (the caller passes at most Count); an override may widen `count`.
    virtual std::vector<std::shared_ptr<T>> GetRange(size_t& count) {
        if (count == 0 || BufferData.empty()) return {};
        count = std::min(count, BufferData.size());
        return {BufferData.begin(), BufferData.begin() + static_cast<std::ptrdiff_t>(count)};
    }

    virtual void ClearRange(size_t count) {
        count = std::min(count, BufferData.size());
        BufferData.erase(BufferData.begin(), BufferData.begin() + static_cast<std::ptrdiff_t>(count));
        Store();
    }

protected:
    void Store() {
        auto items = nlohmann::ordered_json::array();
        for (const auto& item : BufferData) items.push_back(*item);
        BufferContainer::Container().SetObject(BufferKey, items);
    }

    std::string BufferKey;
    std::vector<std::shared_ptr<T>> BufferData;
};

}  // namespace integrations
