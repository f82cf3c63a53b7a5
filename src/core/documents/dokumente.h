// Document kinds, the check of the four document lists and the scans of their directories.
#pragma once

#include <string>

#include "documents/dateinamen.h"
#include "documents/dokumentarten.h"
#include "kontext/pruef_kontext.h"

namespace vk::documents {

/// Checks one document list (native path) and, when verzeichnis is not empty, its directory.
void PruefeDokumentliste(PruefKontext& kontext, DokumentArt art, const std::string& liste,
                         const std::string& verzeichnis, bool mitKatalog, bool mitFunddaten);

}  // namespace vk::documents
