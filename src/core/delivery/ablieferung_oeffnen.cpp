// Opening a delivery, whether a folder or a zip file; the same for every zip implementation.
#include <fstream>

#include "delivery/dateizugriff.h"
#include "delivery/zip.h"
#include "platform/dateisystem.h"
#include "text/text.h"

namespace vk::delivery {

bool IstZipDatei(const std::string& pfad) {
  const auto anfang = LiesAnfang(pfad, 4);
  // A local file header, or the end record of an empty archive.
  return anfang && (*anfang == std::string_view("PK\x03\x04", 4) ||
                    *anfang == std::string_view("PK\x05\x06", 4));
}

std::string EntpackeZip(const std::string& zipPfad, const std::string& ziel,
                        const Zipgrenzen& grenzen) {
  std::ifstream datei(NativerPfad(zipPfad), std::ios::binary);
  if (!datei) return "die Zip-Datei lässt sich nicht öffnen";
  return EntpackeZip(datei, ziel, grenzen);
}

std::unique_ptr<Ablieferung> OeffneAblieferung(const std::string& pfad, std::string& meldung,
                                               const Zipgrenzen& grenzen) {
  auto ablieferung = std::unique_ptr<Ablieferung>(new Ablieferung());
  ablieferung->mAnzeige = pfad;
  if (platform::VerzeichnisExistiert(pfad)) {
    ablieferung->mWurzel = pfad;
    return ablieferung;
  }
  if (!platform::DateiExistiert(pfad)) {
    meldung = "Die Ablieferung " + pfad + " gibt es nicht.";
    return nullptr;
  }
  const bool zipEndung = text::Gross(platform::Dateiendung(pfad)) == ".ZIP";
  if (!IstZipDatei(pfad)) {
    meldung = "Die Ablieferung " + pfad +
              (zipEndung ? " ist keine lesbare Zip-Datei."
                         : " ist weder ein Ordner noch eine Zip-Datei.");
    return nullptr;
  }
  std::string grund;
  ablieferung->mArbeitsordner = Arbeitsordner::Erzeuge(grund);
  if (!ablieferung->mArbeitsordner) {
    meldung = "Die Zip-Datei " + pfad + " lässt sich nicht entpacken: " + grund;
    return nullptr;
  }
  ablieferung->mWurzel = ablieferung->mArbeitsordner->Pfad();
  grund = EntpackeZip(pfad, ablieferung->mWurzel, grenzen);
  if (!grund.empty()) {
    // The scratch folder goes with the object, and with it whatever was unpacked.
    meldung = "Die Zip-Datei " + pfad + " wird nicht entpackt: " + grund + ".";
    return nullptr;
  }
  return ablieferung;
}

}  // namespace vk::delivery
