// The test helpers that Windows provides in its own way.
#include <windows.h>

#include <random>
#include <stdexcept>

#include "testhilfen.h"

namespace vk::test {

Leitung::Leitung(const TempVerzeichnis& /*ort*/, std::string_view name) {
  std::random_device zufall;
  mName = "\\\\.\\pipe\\vk-test-" + std::to_string(zufall()) + "-" + std::string(name);
  const std::wstring breit(mName.begin(), mName.end());
  HANDLE h = ::CreateNamedPipeW(breit.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 4096, 4096, 0,
                                nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("no named pipe");
  mHandle = h;
}

Leitung::~Leitung() {
  if (mHandle != nullptr) ::CloseHandle(static_cast<HANDLE>(mHandle));
}

}  // namespace vk::test
