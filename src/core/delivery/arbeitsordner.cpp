#include "delivery/arbeitsordner.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "delivery/dateizugriff.h"

namespace vk::delivery {

namespace fs = std::filesystem;

std::unique_ptr<Arbeitsordner> Arbeitsordner::Erzeuge(std::string& meldung) {
  std::error_code fehler;
  const fs::path basis = fs::temp_directory_path(fehler);
  if (fehler) {
    meldung = "Kein Ordner für temporäre Dateien: " + Grund(fehler);
    return nullptr;
  }
  std::random_device zufall;
  for (int versuch = 0; versuch < 100; ++versuch) {
    const fs::path pfad =
        basis / ("velaskanter-" + std::to_string(zufall()) + "-" + std::to_string(zufall()));
    // create_directory fails for an existing name, so the folder is new and ours alone.
    if (fs::create_directory(pfad, fehler)) {
      fs::permissions(pfad, fs::perms::owner_all, fs::perm_options::replace, fehler);
      return std::unique_ptr<Arbeitsordner>(new Arbeitsordner(PfadText(pfad)));
    }
    if (fehler) break;
  }
  meldung = "Im Ordner für temporäre Dateien " + PfadText(basis) +
            " lässt sich kein Arbeitsordner anlegen: " +
            (fehler ? Grund(fehler) : std::string("alle Namen vergeben"));
  return nullptr;
}

Arbeitsordner::~Arbeitsordner() {
  std::error_code fehler;
  // remove_all does not follow symbolic links; unpacking never makes any.
  fs::remove_all(NativerPfad(mPfad), fehler);
}

}  // namespace vk::delivery
