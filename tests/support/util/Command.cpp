/*
 * Runs a shell command through popen and reads its whole standard output in 4 KB chunks until end
 * of file, then keeps the status pclose returns.
 */
#include "support/util/Command.h"

#include <cstdio>

CommandRun RunCommand(const std::string& command)
{
    CommandRun run{-1, std::string()};
    FILE* pipe = popen(command.c_str(), "r");
    // If popen fails, the status stays -1 and the output stays empty.
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}
