// Document kinds, the check of the four document lists and the scans of their directories.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "csv/zerleger.h"
#include "documents/dateinamen.h"
#include "documents/dokumentarten.h"
#include "kontext/pruef_kontext.h"
#include "text/text.h"

namespace vk::documents {

/// Gives the listing of a directory (native path as PruefeVerzeichnisAngabe leaves it).
using Verzeichnisleser = std::function<Verzeichnisinhalt(const std::string& verzeichnis)>;

/// Checks one document list (native path) and, when verzeichnis is not empty, its directory;
/// the directory is listed by leser when one is given (a listing made ahead of time).
void PruefeDokumentliste(PruefKontext& kontext, DokumentArt art, const std::string& liste,
                         const std::string& verzeichnis, bool mitKatalog, bool mitFunddaten,
                         const Verzeichnisleser& leser = {});

/// What one list check carries from row to row.
struct Listenpruefung {
  /// The file names without extension of the rows, in row order, each once (a to z folded).
  text::SchluesselListe ErwarteteDateien;
  /// Split buffers and the keys and names built from a row, reused for every row.
  csv::Felder Felder;
  std::string ZerlegerMeldung;
  std::string StellenKennung;
  std::string FundKennung;
  std::string Dateiname;
  /// The feature key last looked up in the catalogue and what the lookup gave: the rows of one
  /// feature follow each other, so most rows ask for the key of the row before.
  std::string VorigeStelle;
  std::int64_t VorigerStellenIndex = -1;
  bool StelleGemerkt = false;
};

/// Checks one row of a document list and logs its first fault. listenName is the protocol's name
/// of the list (Windows-1252); zeilenIndex counts from 0. The first data row of a feature-card
/// list with a sheet number other than 0 turns art from daStellenkarte into
/// daStellenkartenblatt for the rest of the list.
void PruefeListenZeilen(PruefKontext& kontext, Listenpruefung& pruefung, DokumentArt& art,
                        std::string_view listenName, std::size_t zeilenIndex,
                        std::string_view zeile, bool mitKatalog, bool mitFunddaten);

}  // namespace vk::documents
