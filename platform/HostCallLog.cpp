/*
 * Searches from the newest end and evicts from the front, so a returned pointer lasts at most
 * until later records push that entry out.
 */
#include "platform/HostCallLog.h"

namespace platform {

void HostCallLog::record(std::string name, std::vector<std::string> args) {
    if (calls_.size() == kCapacity) calls_.pop_front();
    calls_.push_back({std::move(name), std::move(args)});
}

const HostCall* HostCallLog::last(const std::string& name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace platform
