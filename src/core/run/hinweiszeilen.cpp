/*
 * Walks the steps and their files in stored order, adding one line per non-empty hint; without
 * hints it returns "".
 */
#include "run/hinweiszeilen.h"

namespace vk::run {

std::string Hinweiszeilen(const Pruefergebnis& ergebnis) {
  std::string zeilen;
  for (const auto& schritt : ergebnis.Schritte) {
    for (const auto& datei : schritt.Dateien) {
      if (datei.Hinweis.empty()) continue;
      zeilen += "Hinweis zu " + datei.Pfad + ": " + datei.Hinweis.Text + "\n";
    }
  }
  return zeilen;
}

}  // namespace vk::run
