#include "delivery/dateizugriff.h"

#include <fstream>
#include <system_error>

#include "platform/fehler.h"
#include "text/ansi.h"

namespace vk::delivery {

namespace fs = std::filesystem;

fs::path NativerPfad(std::string_view pfad) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(pfad.data()), pfad.size()));
}

std::string PfadText(const fs::path& pfad) {
  const std::u8string text = pfad.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

platform::Namensliste ListeUnterordner(const std::string& verzeichnis) {
  platform::Namensliste namen;
  std::error_code fehler;
  fs::directory_iterator eintraege(NativerPfad(verzeichnis), fehler);
  if (fehler) return namen;
  for (const fs::directory_iterator ende; eintraege != ende; eintraege.increment(fehler)) {
    if (fehler) break;
    std::error_code artFehler;
    if (!eintraege->is_directory(artFehler) || eintraege->is_symlink(artFehler)) continue;
    const std::string name = PfadText(eintraege->path().filename());
    if (name.empty() || name.front() == '.') continue;
    namen.Fuege(name);
  }
  namen.Sortiere();
  return namen;
}

std::optional<std::string> LiesAnfang(const std::string& pfad, std::size_t max) {
  std::error_code fehler;
  const fs::path nativ = NativerPfad(pfad);
  // Only a regular file is opened: a FIFO or device would block or never end.
  if (!fs::is_regular_file(nativ, fehler)) return std::nullopt;
  std::ifstream datei(nativ, std::ios::binary);
  if (!datei) return std::nullopt;
  std::string inhalt(max, '\0');
  datei.read(inhalt.data(), static_cast<std::streamsize>(max));
  if (datei.bad()) return std::nullopt;
  inhalt.resize(static_cast<std::size_t>(datei.gcount()));
  return inhalt;
}

std::string HaengeAn(std::string_view verzeichnis, std::string_view name) {
  std::string pfad(verzeichnis);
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
  const std::error_condition bedingung = fehler.default_error_condition();
  if (bedingung.category() == std::generic_category()) {
    return text::AnsiNachUtf8(platform::SystemGrund(bedingung.value()));
  }
  return fehler.message();
}

}  // namespace vk::delivery
