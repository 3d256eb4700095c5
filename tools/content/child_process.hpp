#pragma once
// Running a helper program of the bake (the speech synthesiser) to completion.

#include <filesystem>
#include <string>
#include <vector>

namespace content_baker {

struct ProgramResult {
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs `arguments` (the first is looked up on PATH) with standard input empty, in `workFolder`,
// which receives the captured output files. Throws when the program cannot be started.
ProgramResult RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& workFolder);

}  // namespace content_baker
