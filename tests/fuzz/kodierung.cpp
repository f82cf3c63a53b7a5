// Encoding hints over any bytes: every text is valid UTF-8, and a hint is given exactly when
// something was found.

#include "hints/kodierung.h"

#include "fuzz_hilfen.h"

namespace {

bool IstUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view inhalt(reinterpret_cast<const char*>(daten), groesse);
  const vk::hints::Kodierungshinweis h = vk::hints::PruefeKodierung(inhalt);
  VK_FUZZ_PRUEFE(IstUtf8(h.Text));
  VK_FUZZ_PRUEFE(IstUtf8(h.Gemeint));
  VK_FUZZ_PRUEFE(IstUtf8(h.Gelesen));
  VK_FUZZ_PRUEFE(h.Kennungen().empty() == h.empty());
  VK_FUZZ_PRUEFE((h.NurLfZeilenenden > 0) == (h.ErsteNurLfZeile > 0));
  VK_FUZZ_PRUEFE(h.Gelesen.size() <= 600);
  return 0;
}
