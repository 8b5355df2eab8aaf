// How a caller follows a long search and stops it: the solver and the key
// searches report how far they are and look at the cancel flag between
// steps, so that a window can show progress and answer "Zrušit" at once.
#pragma once

#include <atomic>
#include <functional>

namespace sifry {

struct SolveControl {
    // Called now and then, on the solver's thread, with the share of the
    // work done (0 to 1, never falling).
    std::function<void(double done)> onProgress;
    // Set from any thread to stop; the search returns what it has so far.
    const std::atomic<bool>* cancel = nullptr;

    bool Cancelled() const { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }
    void Report(double done) const {
        if (onProgress) onProgress(done);
    }
};

}  // namespace sifry
