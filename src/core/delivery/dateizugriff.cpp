/*
 * Converts between UTF-8 paths in plain strings and std::filesystem paths, and offers small file
 * helpers on top. A file that cannot be read or compared shows in the return value, as an empty
 * optional or false, so callers need no handler for it.
 */
#include "delivery/dateizugriff.h"

#include <system_error>

#include "platform/fehler.h"
#include "text/ansi.h"

namespace vk::delivery {

namespace fs = std::filesystem;

fs::path NativerPfad(std::string_view pfad) {
  // char8_t marks the bytes as UTF-8; from plain char, Windows would read them in its ANSI code
  // page.
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(pfad.data()), pfad.size()));
}

std::string PfadText(const fs::path& pfad) {
  const std::u8string text = pfad.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::optional<std::string> LiesAnfang(const std::string& pfad, std::size_t max) {
  try {
    // Opening refuses anything but a regular file: a FIFO or device would block or never end.
    platform::LeseDatei datei(pfad);
    std::string inhalt(max, '\0');
    std::size_t gefuellt = 0;
    // One read may give fewer bytes than asked for. A 3-byte file with max 4 ends the loop at 0
    // and returns 3 bytes.
    while (gefuellt < max) {
      const std::size_t gelesen = datei.Lies(inhalt.data() + gefuellt, max - gefuellt);
      if (gelesen == 0) break;
      gefuellt += gelesen;
    }
    inhalt.resize(gefuellt);
    return inhalt;
  } catch (const platform::PlattformFehler&) {
    return std::nullopt;
  }
}

std::string HaengeAn(std::string_view verzeichnis, std::string_view name) {
  std::string pfad(verzeichnis);
  // An empty directory gets no separator, which would turn a relative name into a path from the
  // root.
  if (!pfad.empty() && !platform::IstTrenner(pfad.back(), platform::kNativerPfadStil)) {
    pfad.push_back(platform::VerzeichnisTrenner(platform::kNativerPfadStil));
  }
  pfad.append(name);
  return pfad;
}

bool GleicheDatei(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code fehler;
  return fs::equivalent(NativerPfad(a), NativerPfad(b), fehler) && !fehler;
}

std::string Grund(const std::error_code& fehler) {
  // Only codes with a portable errno equivalent go to SystemGrund; others keep the library's own
  // text.
  const std::error_condition bedingung = fehler.default_error_condition();
  if (bedingung.category() == std::generic_category()) {
    return text::AnsiNachUtf8(platform::SystemGrund(bedingung.value()));
  }
  return fehler.message();
}

}  // namespace vk::delivery
