// velaskanter-cli's entry point on Windows: the arguments arrive as Unicode and are handed on as
// UTF-8; standard output and error carry bytes unchanged (no "\n" to CR LF translation), so
// that a pipe or file gets exactly what the program writes on every system.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "programm.h"

int wmain(int argc, wchar_t** argv) {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  std::vector<std::string> argumente;
  argumente.reserve(argc > 0 ? static_cast<std::size_t>(argc - 1) : 0);
  for (int i = 1; i < argc; ++i) {
    const int laenge = static_cast<int>(std::wcslen(argv[i]));
    std::string utf8;
    if (laenge > 0) {
      const int n =
          ::WideCharToMultiByte(CP_UTF8, 0, argv[i], laenge, nullptr, 0, nullptr, nullptr);
      utf8.resize(static_cast<std::size_t>(n));
      ::WideCharToMultiByte(CP_UTF8, 0, argv[i], laenge, utf8.data(), n, nullptr, nullptr);
    }
    argumente.push_back(std::move(utf8));
  }
  return vk::cli::Programm(argumente);
}
