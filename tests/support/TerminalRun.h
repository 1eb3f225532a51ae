#pragma once

#include <juce_core/juce_core.h>

#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace TorvelleTest
{
struct TerminalRunResult
{
    int exitCode = -1;
    std::string terminal;       // what the program wrote to standard error, a pseudo-terminal
    std::string standardOutput; // what it wrote to standard output, a pipe
};

// Starts a program with the given file actions; returns its process id, or -1 if it did not start.
inline pid_t spawnProgram (const juce::String& program, const juce::StringArray& arguments, const posix_spawn_file_actions_t& actions)
{
    std::vector<std::string> words { program.toStdString() };
    for (const auto& argument : arguments)
        words.push_back (argument.toStdString());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back (word.data());
    argv.push_back (nullptr);

    pid_t child = -1;
    return ::posix_spawn (&child, argv[0], &actions, nullptr, argv.data(), environ) == 0 ? child : -1;
}

// Runs a program with standard error on a pseudo-terminal, as a person at a terminal would see
// it, and standard output on a pipe, and waits for it.
inline TerminalRunResult runOnTerminal (const juce::String& program, const juce::StringArray& arguments)
{
    TerminalRunResult result;
    int terminal = -1, terminalSide = -1, output[2] = { -1, -1 };
    if (::openpty (&terminal, &terminalSide, nullptr, nullptr, nullptr) != 0)
        return result;
    if (::pipe (output) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, terminalSide, STDERR_FILENO);
    posix_spawn_file_actions_adddup2 (&actions, output[1], STDOUT_FILENO);
    for (const int descriptor : { terminal, terminalSide, output[0], output[1] })
        posix_spawn_file_actions_addclose (&actions, descriptor);

    const auto child = spawnProgram (program, arguments, actions);
    const bool started = child > 0;
    posix_spawn_file_actions_destroy (&actions);
    ::close (terminalSide);
    ::close (output[1]);

    // Both are read until the program has closed them, so that it never waits on a full buffer.
    pollfd sources[] = { { terminal, POLLIN, 0 }, { output[0], POLLIN, 0 } };
    std::string* texts[] = { &result.terminal, &result.standardOutput };
    for (int open = started ? 2 : 0; open > 0;)
    {
        if (::poll (sources, 2, -1) < 0)
            break;
        for (int i = 0; i < 2; ++i)
        {
            if (sources[i].fd < 0 || sources[i].revents == 0)
                continue;
            char buffer[4096];
            const auto count = ::read (sources[i].fd, buffer, sizeof (buffer));
            if (count > 0)
                texts[i]->append (buffer, (size_t) count);
            else
            {
                sources[i].fd = -1; // at the end, a pseudo-terminal reports an error rather than 0
                --open;
            }
        }
    }
    ::close (terminal);
    ::close (output[0]);

    int status = 0;
    if (started && ::waitpid (child, &status, 0) == child && WIFEXITED (status))
        result.exitCode = WEXITSTATUS (status);
    return result;
}
} // namespace TorvelleTest
