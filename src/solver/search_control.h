// What a long search reports and obeys: how far it has got, and a flag that
// stops it early.
#pragma once

#include <atomic>
#include <functional>

namespace sifry {

struct SearchControl {
    std::function<void(double)> progress;       // the share done, 0..1, called from the searching thread
    const std::atomic<bool>* cancel = nullptr;  // set by another thread to stop the search

    bool Cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
    void Report(double done) const {
        if (progress) progress(done);
    }
};

}  // namespace sifry
