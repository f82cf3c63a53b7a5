#include "testhilfen.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <type_traits>

#include "text/ansi.h"

namespace vk::test {

TempVerzeichnis::TempVerzeichnis() {
  std::random_device zufall;
  for (int versuch = 0; versuch < 100; ++versuch) {
    auto kandidat = std::filesystem::temp_directory_path() /
                    ("vk-test-" + std::to_string(zufall()) + std::to_string(zufall()));
    if (std::filesystem::create_directory(kandidat)) {
      // Reachable for others, whatever the umask, so that OhneRootRechte can work inside.
      std::filesystem::permissions(
          kandidat, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                        std::filesystem::perms::others_exec);
      mPfad = kandidat;
      return;
    }
  }
  throw std::runtime_error("no temporary directory");
}

TempVerzeichnis::~TempVerzeichnis() {
  std::error_code fehler;
  // Restore permissions that a test may have taken away, then remove everything.
  for (auto it = std::filesystem::recursive_directory_iterator(
           mPfad, std::filesystem::directory_options::skip_permission_denied, fehler);
       !fehler && it != std::filesystem::recursive_directory_iterator(); it.increment(fehler)) {
    if (it->is_directory(fehler) && !it->is_symlink(fehler)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, fehler);
    }
  }
  std::filesystem::permissions(mPfad, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, fehler);
  std::filesystem::remove_all(mPfad, fehler);
}

std::filesystem::path PfadAusUtf8(std::string_view utf8) {
  if constexpr (std::is_same_v<std::filesystem::path::value_type, char>) {
    return std::filesystem::path(utf8);
  } else {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
  }
}

std::string Utf8AusPfad(const std::filesystem::path& pfad) {
  if constexpr (std::is_same_v<std::filesystem::path::value_type, char>) {
    return pfad.string();
  } else {
    const std::u8string utf8 = pfad.u8string();
    return std::string(utf8.begin(), utf8.end());
  }
}

std::string TempVerzeichnis::Datei(std::string_view name) const {
  return Utf8AusPfad(mPfad / PfadAusUtf8(name));
}

std::string TempVerzeichnis::Schreibe(std::string_view name, std::string_view bytes) const {
  const std::string pfad = Datei(name);
  std::ofstream datei(PfadAusUtf8(pfad), std::ios::binary | std::ios::trunc);
  datei.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!datei) throw std::runtime_error("cannot write " + pfad);
  return pfad;
}

std::string TempVerzeichnis::Unterverzeichnis(std::string_view name) const {
  const std::string pfad = Datei(name);
  std::filesystem::create_directories(PfadAusUtf8(pfad));
  return pfad;
}

bool NamenOhneGrossKlein() {
  const TempVerzeichnis tmp;
  tmp.Schreibe("probe.txt", "");
  return std::filesystem::exists(tmp.Pfad() / "PROBE.TXT");
}

std::string Nativ(std::string_view pfad) {
  std::string nativ(pfad);
  for (char& c : nativ) {
    if (c == '/') c = kTrenner[0];
  }
  return nativ;
}

std::string Ansi(std::string_view utf8) { return text::Utf8NachAnsi(utf8); }

std::string CrLf(std::initializer_list<std::string_view> zeilen) {
  std::string ergebnis;
  for (auto z : zeilen) {
    ergebnis.append(z);
    ergebnis.append("\r\n");
  }
  return ergebnis;
}

std::string DatenVerzeichnis() { return std::string(VK_QUELLVERZEICHNIS) + "/data/"; }

}  // namespace vk::test
