/*
 * Spawns a program and exchanges newline-ended lines with it over two pipes wrapped as stdio
 * streams. Every call checks the stream or process id it uses, so a failed start gives empty
 * answers. The destructor and kill both end in finish, which resets what it releases, so repeated
 * calls do no harm.
 */
#include "AppProcess.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {

AppProcess::AppProcess(const std::vector<std::string>& command) {
    // An app that died must fail the test, not kill it with a write to a closed pipe.
    std::signal(SIGPIPE, SIG_IGN);
    int toApp[2];
    int fromApp[2];
    if (pipe(toApp) != 0) {
        return;
    }
    if (pipe(fromApp) != 0) {
        close(toApp[0]);
        close(toApp[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toApp[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromApp[1], STDOUT_FILENO);
    // The child must not keep its own copy of its input's write end, or it would never see end of
    // file and finish would wait forever.
    for (int fd : {toApp[0], toApp[1], fromApp[0], fromApp[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        m_pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the output's write end left open, answer would block after the
    // app's death.
    close(toApp[0]);
    close(fromApp[1]);
    m_toApp = fdopen(toApp[1], "w");
    m_fromApp = fdopen(fromApp[0], "r");
}

AppProcess::~AppProcess() {
    finish();
}

std::string AppProcess::ask(const std::string& line) {
    send(line);
    return answer();
}

void AppProcess::send(const std::string& line) {
    if (m_toApp == nullptr) {
        return;
    }
    const std::string whole = line + "\n";
    std::fwrite(whole.data(), 1, whole.size(), m_toApp);
    // A stream on a pipe is buffered, so an unflushed command would leave both sides waiting.
    std::fflush(m_toApp);
}

std::string AppProcess::answer() {
    if (m_fromApp == nullptr) {
        return {};
    }
    std::string answer;
    for (int c = std::fgetc(m_fromApp); c != EOF && c != '\n'; c = std::fgetc(m_fromApp)) {
        answer += static_cast<char>(c);
    }
    return answer;
}

void AppProcess::kill() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
    }
    finish();
}

void AppProcess::signal(int number) {
    if (m_pid > 0) {
        ::kill(m_pid, number);
    }
}

int AppProcess::finish() {
    // Closing comes before waitpid because the end of its input is what tells the app to quit.
    for (FILE** stream : {&m_toApp, &m_fromApp}) {
        if (*stream != nullptr) {
            std::fclose(*stream);
            *stream = nullptr;
        }
    }
    if (m_pid <= 0) {
        return -1;
    }
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace e2e
