#pragma once

// Runs the real corvala-cli program, as a user would, and collects what it prints.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace corvala::cli {

struct CliRun {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

inline std::string quote(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// A run that takes longer is stopped and its status is timeout's 124 (137 when
// it had to be killed): a hang fails its test instead of the whole suite.
constexpr int defaultCliTimeoutSeconds = 300;

// Runs the program (the build's, unless another copy is named) with the
// arguments, in folder when one is given; its output lines and its error text.
// The run never sees a display, so that every default it takes from one (the
// stage size) is the same on every machine.
inline CliRun runCliIn(const std::string& folder, const std::vector<std::string>& args,
                       const std::string& program = CORVALA_CLI_PATH, int timeoutSeconds = defaultCliTimeoutSeconds)
{
    // One file per run: the test cases of this program may run in parallel.
    std::string errFile = ::testing::TempDir() + "cli-stderr-XXXXXX";
    const int fd = mkstemp(errFile.data());
    if (fd >= 0) {
        close(fd);
    }
    // Under the sanitizers the program's exit leak check is off: the GL driver keeps
    // allocations until exit on stacks without frame pointers, which no suppression
    // can name. The commands' own code is leak-checked by the in-process tests.
    std::string command = (folder.empty() ? std::string() : "cd " + quote(folder) + " && ") + "timeout -k 5 " +
                          std::to_string(timeoutSeconds) + " env -u DISPLAY ASAN_OPTIONS=detect_leaks=0 " +
                          quote(program);
    for (const std::string& arg : args) {
        command += " " + quote(arg);
    }
    command += " 2>" + quote(errFile);
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::string line;
    std::array<char, 4096> chunk{};
    while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) {
        line += chunk.data();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            run.out.push_back(line);
            line.clear();
        }
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* err = fopen(errFile.c_str(), "r")) {
        while (fgets(chunk.data(), static_cast<int>(chunk.size()), err) != nullptr) {
            run.err += chunk.data();
        }
        fclose(err);
    }
    unlink(errFile.c_str());
    return run;
}

inline CliRun runCli(const std::vector<std::string>& args, const std::string& program = CORVALA_CLI_PATH)
{
    return runCliIn({}, args, program);
}

// The first line of what the program said on standard error.
inline std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

} // namespace corvala::cli
