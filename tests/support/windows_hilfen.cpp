// The test helpers that Windows provides in its own way.
#include <windows.h>

#include <optional>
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

namespace {

// The process environment that GetTempPathW reads (TMP comes first there); a missing value
// removes the variable.
void SetzeTmp(const std::optional<std::wstring>& wert) {
  ::SetEnvironmentVariableW(L"TMP", wert ? wert->c_str() : nullptr);
}

}  // namespace

TempOrdnerUmgelenkt::TempOrdnerUmgelenkt(const std::string& verzeichnis) {
  std::wstring alt(32768, L'\0');
  const DWORD n = ::GetEnvironmentVariableW(L"TMP", alt.data(), static_cast<DWORD>(alt.size()));
  if (n > 0 && n < alt.size()) mAlt = Utf8AusPfad(std::filesystem::path(alt.substr(0, n)));
  const std::filesystem::path pfad = PfadAusUtf8(verzeichnis);
  SetzeTmp(pfad.wstring());
}

TempOrdnerUmgelenkt::~TempOrdnerUmgelenkt() {
  if (mAlt) {
    SetzeTmp(PfadAusUtf8(*mAlt).wstring());
  } else {
    SetzeTmp(std::nullopt);
  }
}

}  // namespace vk::test
