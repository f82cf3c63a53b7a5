// Document kinds, the check of the four document lists and the scans of their directories.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kontext/pruef_kontext.h"

namespace vk::documents {

enum class DokumentArt : std::uint8_t {
  daFoto = 0,
  daFundabbildung = 1,
  daStellenkarte = 2,
  daStellenkartenblatt = 3,
  daZeichenblatt = 4,
};

/// Checks one document list (native path) and, when verzeichnis is not empty, its directory.
void PruefeDokumentliste(PruefKontext& kontext, DokumentArt art, const std::string& liste,
                         const std::string& verzeichnis, bool mitKatalog, bool mitFunddaten);

}  // namespace vk::documents
