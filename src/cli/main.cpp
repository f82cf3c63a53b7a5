// velaskanter-cli's entry point on POSIX systems: the arguments are the bytes the shell passed.
#include <string>
#include <vector>

#include "programm.h"

int main(int argc, char** argv) {
  return vk::cli::Programm(std::vector<std::string>(argv + 1, argv + argc));
}
