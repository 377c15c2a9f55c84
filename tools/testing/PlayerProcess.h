#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace corvala::saver::testing {

// The player program running as its own process, as a desktop runs it. Its
// output goes to a file the test can read; the process is killed if the test
// leaves it running, and with it what it started (its process group: a
// compositor a script started, a bus a session runner started).
class PlayerProcess {
public:
    // env holds "NAME=value" entries that replace or add to the test's environment.
    PlayerProcess(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env,
                  const std::string& errorLog)
        : m_errorLog(errorLog)
    {
        std::vector<std::string> environment;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& mine : env) {
                replaced = replaced || mine.compare(0, name.size() + 1, name + "=") == 0;
            }
            if (!replaced) {
                environment.push_back(entry);
            }
        }
        environment.insert(environment.end(), env.begin(), env.end());
        // Leaks are not this test's business; the sanitizer runs check the code in-process.
        environment.push_back("ASAN_OPTIONS=detect_leaks=0");
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : environment) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::setpgid(0, 0);
            const int err = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err >= 0) {
                ::dup2(err, 1);
                ::dup2(err, 2);
            }
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        // Both sides set the group, so it exists whichever runs first.
        ::setpgid(m_pid, m_pid);
    }
    ~PlayerProcess()
    {
        if (m_pid > 0 && !m_status) {
            ::kill(-m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    void signal(int number) const { ::kill(m_pid, number); }
    pid_t pid() const { return m_pid; }
    bool running() { return !waitExit(0); }

    // The exit status once the program has ended (128 + n after signal n), or
    // nothing while it still runs after timeoutMs.
    std::optional<int> waitExit(int timeoutMs)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!m_status) {
            int status = 0;
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() >= until) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_status;
    }

    std::string errors() const
    {
        std::ifstream in(m_errorLog);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
    std::string m_errorLog;
};

} // namespace corvala::saver::testing
