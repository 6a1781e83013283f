/*
 * Starts a program through posix_spawnp, which searches PATH for it and gets its name as the first
 * argument.
 */
#include "platform/start_program.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace xfer {

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // posix_spawnp takes non-const char pointers, hence these copies, which live until the call
  // returns.
  std::string program_copy = program;
  argv.push_back(program_copy.data());
  std::vector<std::string> copies(arguments);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

}  // namespace xfer
