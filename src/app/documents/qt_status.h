// How the Qt code reports how an action went: done, cancelled by the person
// (a dialog closed without a choice), or failed with the reason a message
// box shows. The plain C++ libraries have sifry::Outcome for the same.
#pragma once

#include <QString>

namespace sifry {

class [[nodiscard]] QtStatus {
public:
    enum class State { Done, Cancelled, Failed };

    static QtStatus Done() { return QtStatus(State::Done, {}); }
    static QtStatus Cancelled() { return QtStatus(State::Cancelled, {}); }
    static QtStatus Failed(QString reason) { return QtStatus(State::Failed, std::move(reason)); }

    State state() const { return state_; }
    bool ok() const { return state_ == State::Done; }
    bool failed() const { return state_ == State::Failed; }
    // Why it failed, in words for the person; empty unless failed().
    const QString& reason() const { return reason_; }

private:
    QtStatus(State state, QString reason) : state_(state), reason_(std::move(reason)) {}

    State state_;
    QString reason_;
};

}  // namespace sifry
