// A zip file through the checks and the unpacking of a zip delivery. The input is the archive.
//
// Invariants: whatever the archive holds, nothing is written outside the target folder; every
// path unpacked lies below it and is a regular file or folder (never a link); a refused archive
// says why; what was unpacked stays within the limits.

#include <filesystem>
#include <sstream>
#include <string>

#include "delivery/dateizugriff.h"
#include "delivery/zip.h"
#include "fuzz_hilfen.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  // The target lies two folders deep, so that a name climbing out would show up above it.
  const fs::path arbeit = vk::delivery::NativerPfad(vk::fuzz::ArbeitsVerzeichnis());
  const fs::path ziel = arbeit / "a" / "b" / "ziel";
  fs::remove_all(arbeit / "a");
  fs::create_directories(ziel);

  vk::delivery::Zipgrenzen grenzen;
  grenzen.MaxEintraege = 64;
  grenzen.MaxGesamtgroesse = 1 << 20;
  std::istringstream zip(std::string(reinterpret_cast<const char*>(daten), groesse));
  const std::string grund = vk::delivery::EntpackeZip(zip, vk::delivery::PfadText(ziel), grenzen);

  std::uintmax_t bytes = 0;
  std::size_t eintraege = 0;
  for (const auto& e : fs::recursive_directory_iterator(ziel)) {
    VK_FUZZ_PRUEFE(!e.is_symlink());
    VK_FUZZ_PRUEFE(e.is_regular_file() || e.is_directory());
    const fs::path relativ = fs::relative(e.path(), ziel);
    VK_FUZZ_PRUEFE(!relativ.empty() && *relativ.begin() != "..");
    if (e.is_regular_file()) bytes += e.file_size();
    ++eintraege;
  }
  // Above the target there is nothing but the folders that lead to it.
  for (const fs::path& ebene : {arbeit, arbeit / "a", arbeit / "a" / "b"}) {
    for (const auto& e : fs::directory_iterator(ebene)) {
      VK_FUZZ_PRUEFE(e.path() == arbeit / "a" || e.path() == arbeit / "a" / "b" ||
                     e.path() == ziel);
    }
  }
  if (grund.empty()) {
    VK_FUZZ_PRUEFE(bytes <= grenzen.MaxGesamtgroesse);
  } else {
    VK_FUZZ_PRUEFE(grund.size() < 2000);
  }
  VK_FUZZ_PRUEFE(eintraege <= 2 * grenzen.MaxEintraege * grenzen.MaxTiefe);
  fs::remove_all(arbeit / "a");
  return 0;
}
