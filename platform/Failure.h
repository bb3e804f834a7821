// The one form a failure takes on its way from where it happens to the window
// that tells the user: an exception carrying the cause in the words the
// message shows.
#pragma once

#include <QString>

#include <cstring>
#include <optional>
#include <stdexcept>

namespace platform {

class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    // The cause, in Chinese, as a message box shows it.
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The system's own words for a failed call's error number, as a cause ends in them.
inline QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Runs work and hands back the cause of its failure, nothing when it succeeded:
// for a caller that goes on after a failure and gathers what was not done.
template <class Work>
std::optional<QString> FailureOf(Work&& work) {
    try {
        work();
    } catch (const Failure& f) {
        return f.message();
    }
    return std::nullopt;
}

}  // namespace platform
