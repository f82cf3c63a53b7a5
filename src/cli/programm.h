// The command-line program without its entry point: the entry point of each system hands over
// the arguments as UTF-8 and returns the status this gives.
#pragma once

#include <string>
#include <vector>

namespace vk::cli {

/// Runs velaskanter-cli with the arguments after the program name (UTF-8); returns the exit
/// status.
int Programm(const std::vector<std::string>& argumente);

}  // namespace vk::cli
