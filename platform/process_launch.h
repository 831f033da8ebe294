// Starting another program without waiting for it, and never through a shell.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace gridwright::platform {

// A program could not be started; the message names it and says why.
class LaunchError : public std::runtime_error {
 public:
  explicit LaunchError(const std::string& message) : std::runtime_error(message) {}
};

// Starts argv[0] with the arguments argv[1...] as a detached process in a session of its own:
// it is not waited for, and it outlives this program. argv[0] without a "/" is looked for on
// PATH. Returns once the program runs; throws LaunchError when it cannot be started (not
// found, not executable, exec refused).
void StartDetached(const std::vector<std::string>& argv);

// The command line that starts AutoCAD with a script: the executable, "/b" and the script
// path as separate arguments. A Windows-style executable is started through `wine`, with the
// script path in Wine's Z: form.
std::vector<std::string> AutocadCommandLine(const std::string& executable, const std::filesystem::path& scriptPath);

// Whether LaunchAutocad can be expected to start it: an executable file, or a Windows-style path
// that exists under the Wine prefix with wine on PATH.
bool CanStartAutocad(const std::string& executable);

// StartDetached(AutocadCommandLine(...)); the error names the executable.
void LaunchAutocad(const std::string& executable, const std::filesystem::path& scriptPath);

}  // namespace gridwright::platform
