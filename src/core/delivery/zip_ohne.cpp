// A build without a zip library: zip files are refused with a message.
#include "delivery/zip.h"

namespace vk::delivery {

bool ZipVerfuegbar() { return false; }

std::string EntpackeZip(std::istream& /*daten*/, const std::string& /*ziel*/,
                        const Zipgrenzen& /*grenzen*/) {
  return "dieses Programm liest keine Zip-Dateien; bitte die Ablieferung entpacken und den "
         "Ordner angeben";
}

}  // namespace vk::delivery
