// The command-line program without its entry point: the entry point of each system hands over
// the arguments as UTF-8 and returns the status this gives.
#pragma once

#include <string>
#include <vector>

namespace vk::cli {

/// Runs velaskanter-cli with the arguments after the program name (UTF-8); returns the exit
/// status.
int Programm(const std::vector<std::string>& argumente);

/// The same, with the directory (ending in a separator) where the term lists beside the program
/// are looked for, for entry points that know it better than the platform does.
int Programm(const std::vector<std::string>& argumente, const std::string& programmVerzeichnis);

}  // namespace vk::cli
