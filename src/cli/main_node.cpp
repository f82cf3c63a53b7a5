// velaskanter-cli's entry point as WebAssembly under node: the arguments are those node passed
// after the script, and the program's directory (where the term lists lie beside it) is the
// script's, not that of the node binary.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "programm.h"

// The directory of the running script with a trailing "/"; freed by the caller.
EM_JS(char*, vk_skriptverzeichnis, (), {
  const text = __dirname + "/";
  const laenge = lengthBytesUTF8(text) + 1;
  const zeiger = _malloc(laenge);
  stringToUTF8(text, zeiger, laenge);
  return zeiger;
});

int main(int argc, char** argv) {
  char* verzeichnis = vk_skriptverzeichnis();
  const std::string programmVerzeichnis(verzeichnis);
  std::free(verzeichnis);
  return vk::cli::Programm(std::vector<std::string>(argv + 1, argv + argc), programmVerzeichnis);
}
