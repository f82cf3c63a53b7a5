#include "protocol/speichern.h"

#include "platform/dateisystem.h"

namespace vk::protocol {

std::string ProtokollPfad(const std::string& gewaehlt) {
  // A device or FIFO (/dev/full, a named pipe) is written as named: the extension is for the
  // names of ordinary files, and /dev/full.txt would be a new file among the devices.
  if (platform::SonderdateiExistiert(gewaehlt)) return gewaehlt;
  if (platform::Dateiendung(gewaehlt).empty()) return gewaehlt + ".txt";
  return gewaehlt;
}

std::string ProtokollDateiinhalt(const Zeilenliste& zeilen) {
  std::string inhalt;
  inhalt.reserve(zeilen.Text().size() + 2 * zeilen.size());
  for (const std::string_view z : zeilen) {
    inhalt.append(z);
    inhalt.append("\r\n");
  }
  return inhalt;
}

std::string SpeichereProtokoll(const std::string& gewaehlt, const Zeilenliste& zeilen) {
  const std::string pfad = ProtokollPfad(gewaehlt);
  platform::SchreibeDateiAtomar(pfad, ProtokollDateiinhalt(zeilen));
  return pfad;
}

}  // namespace vk::protocol
