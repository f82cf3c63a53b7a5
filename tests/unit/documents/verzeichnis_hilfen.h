// The fixture of the directory-scan tests: a directory with an umlaut in a temporary one.
#pragma once

#include <string>
#include <string_view>

#include "documents/dateinamen.h"
#include "testhilfen.h"

namespace vk::documents {

inline const std::string kAufbau =
    "Aufbau: 1.Zeile = Fehlermeldung, 2.Zeile = Betroffene Zeile der Datei, Leerzeile";

// A directory inside a temporary one, given with its trailing separator as an accepted
// directory field is.
struct Verzeichnis {
  test::TempVerzeichnis Tmp;
  std::string Pfad = Tmp.Unterverzeichnis("Fotos Süd") + "/";

  void Datei(std::string_view name) const { Tmp.Schreibe("Fotos Süd/" + std::string(name), ""); }
};

inline std::string Format(protocol::Protokoll& p, DokumentArt art, const std::string& verzeichnis) {
  return PruefeDateinamenFormat(p, art, verzeichnis).Text();
}

}  // namespace vk::documents
