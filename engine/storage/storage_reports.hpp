#pragma once
// Files of the data folder that could not be used: set aside as damaged, or left in place because
// they could not be read. Each is an error in the engine's log, which every build writes (stderr and
// pello.log), and is kept for the crash reports: a receiver hears those reported before it came (the
// stores are read before crash reporting starts) and every later one. Any thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class StorageReports final {
public:
    using Receiver = std::function<void(const std::string& text)>;
    using ReceiverId = uint64_t;
    // The oldest are dropped past this many, so that a folder of broken files cannot fill memory.
    static constexpr size_t KeptReports = 64;

    static void Report(const std::string& text);
    // Calls `receiver` with each report kept so far, then with each new one.
    static ReceiverId AddReceiver(Receiver receiver);
    static void RemoveReceiver(ReceiverId id);
    static std::vector<std::string> Kept();
    // Forgets the reports and receivers: for tests that start the app many times.
    static void Reset();
};

}  // namespace engine
