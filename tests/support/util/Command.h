#ifndef ZQ_TESTS_SUPPORT_UTIL_COMMAND_H
#define ZQ_TESTS_SUPPORT_UTIL_COMMAND_H

#include <string>

// How a shell command ended: its wait status (-1 when it could not be
// started) and everything it wrote to its standard output.
struct CommandRun {
    int status;
    std::string output;
};

// Runs a command through the shell and collects its standard output.
CommandRun RunCommand(const std::string& command);

#endif
