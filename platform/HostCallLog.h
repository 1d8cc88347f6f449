#pragma once
// The last calls made to the host activity, oldest first: each call's name and its arguments
// as text, in the order the host takes them. Bounded: the oldest call drops out.
#include <deque>
#include <string>
#include <vector>

namespace platform {

struct HostCall {
    std::string name;
    std::vector<std::string> args;
};

class HostCallLog {
public:
    static constexpr std::size_t kCapacity = 32;

    void record(std::string name, std::vector<std::string> args = {});
    const std::deque<HostCall>& calls() const { return calls_; }
    /// The most recent call named `name`, or null.
    const HostCall* last(const std::string& name) const;

private:
    std::deque<HostCall> calls_;
};

}  // namespace platform
