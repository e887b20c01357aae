#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace App {

// `inkdots events` and `inkdots notifications`: what the game sent to the analytics and
// attribution sandboxes, and what waits in the notification scheduler.
bool IsServiceCommand(std::string_view word);
// `args` starts with the command's name. Writes to `out` and `err`; returns the exit status.
int RunServiceCommand(const std::vector<std::string>& args, std::FILE* out = stdout,
                      std::FILE* err = stderr);

}  // namespace App
