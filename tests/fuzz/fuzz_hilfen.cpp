#include "fuzz_hilfen.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace vk::fuzz {

const std::string& ArbeitsVerzeichnis() {
  static const std::string verzeichnis = [] {
    auto pfad = std::filesystem::temp_directory_path() / ("vk-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pfad);
    return pfad.string();
  }();
  return verzeichnis;
}

std::string SchreibeDatei(std::string_view name, std::string_view inhalt) {
  const std::string pfad = ArbeitsVerzeichnis() + "/" + std::string(name);
  std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
  datei.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
  return pfad;
}

}  // namespace vk::fuzz
