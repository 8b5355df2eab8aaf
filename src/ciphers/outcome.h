// How the plain C++ libraries report a failure: a function that can fail
// returns an Outcome, holding either its value or the Failure with its reason.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace sifry {

struct Failure {
    std::string reason;                 // one sentence, ready for standard error or a message box
    std::optional<std::size_t> offset;  // byte offset in the input it concerns, when it names a position
};

template <typename T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Outcome(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const Failure& failure() const { return std::get<1>(state_); }

private:
    std::variant<T, Failure> state_;
};

// For an operation that has nothing to return but can fail.
struct Done {};
using Status = Outcome<Done>;

}  // namespace sifry
