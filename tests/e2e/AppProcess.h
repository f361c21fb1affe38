// The app run as a child process, its standard input and output on pipes, so that a test can
// send it automation commands one at a time and read each answer. Its standard error stays the
// test's, where its log shows up next to a failure.
#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

class AppProcess {
public:
    explicit AppProcess(const std::vector<std::string>& command);
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // Sends one line and reads one answer line; empty once the app has closed its output.
    std::string ask(const std::string& line);
    // Sends one line without waiting for its answer, and reads an answer line on its own.
    void send(const std::string& line);
    std::string answer();
    void signal(int number);
    // Closes the app's input, waits for it to end, and returns its exit code (-1 if killed).
    int finish();
    // Ends the app at once with SIGKILL, as a crash or the system would, and waits for it.
    void kill();

private:
    pid_t m_pid = -1;
    FILE* m_toApp = nullptr;
    FILE* m_fromApp = nullptr;
};

} // namespace e2e
