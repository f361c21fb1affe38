#include "engine/host/QuitSignals.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

volatile std::sig_atomic_t s_received = 0;
volatile std::sig_atomic_t s_endInput = 0;

// Only async-signal-safe calls here.
extern "C" void hear(int signal) {
    s_received = signal;
    if (s_endInput != 0) {
        // The interrupted code may be about to read errno.
        const int saved = errno;
        const int nothing = open("/dev/null", O_RDONLY);
        if (nothing >= 0) {
            dup2(nothing, STDIN_FILENO);
            close(nothing);
        }
        errno = saved;
    }
}

} // namespace

QuitSignals::QuitSignals(bool endInput) {
    s_received = 0;
    s_endInput = endInput ? 1 : 0;
    struct sigaction action {};
    action.sa_handler = hear;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a driven run blocked reading its next command wakes to end at once.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &m_previousInt);
    sigaction(SIGTERM, &action, &m_previousTerm);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &m_previousInt, nullptr);
    sigaction(SIGTERM, &m_previousTerm, nullptr);
}

int QuitSignals::received() {
    return s_received;
}

} // namespace engine
