// Runs a program with given standard input and captures what it writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sifry::testing {

struct ProcessResult {
    int exitCode = -1;  // 128 + signal number when a signal ended it
    std::string out;
    std::string err;
};

// Starts `program` with `args` (without argv[0]), feeds `input` to its
// standard input while collecting standard output and standard error, and
// waits for it to end.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, std::string_view input = {});

}  // namespace sifry::testing
