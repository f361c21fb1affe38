// SIGINT and SIGTERM, heard as a request to end the run: the host finishes the frame under way
// and returns as a quit would, so the engine closes its services (the stored preferences among
// them) in order. Installed before SDL starts, which then leaves the two signals to us.
#pragma once

#include <csignal>

namespace engine {

class QuitSignals {
public:
    // Hears the two signals for as long as it lives; the handlers it replaced come back after.
    // With `endInput` a signal also ends the standard input (it reads as /dev/null from then
    // on), so that a run reading commands ends at once even if the signal comes just before
    // it starts to wait for the next one.
    explicit QuitSignals(bool endInput);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal that asked for the end, or 0 while none has.
    static int received();

private:
    struct sigaction m_previousInt {};
    struct sigaction m_previousTerm {};
};

} // namespace engine
