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

std::string ProtokollDateiinhalt(const std::vector<std::string>& zeilen) {
  std::size_t laenge = 0;
  for (const auto& z : zeilen) laenge += z.size() + 2;
  std::string inhalt;
  inhalt.reserve(laenge);
  for (const auto& z : zeilen) {
    inhalt.append(z);
    inhalt.append("\r\n");
  }
  return inhalt;
}

std::string SpeichereProtokoll(const std::string& gewaehlt,
                               const std::vector<std::string>& zeilen) {
  const std::string pfad = ProtokollPfad(gewaehlt);
  platform::SchreibeDateiAtomar(pfad, ProtokollDateiinhalt(zeilen));
  return pfad;
}

}  // namespace vk::protocol
