// The outline of a shown protocol: its groups of error entries (one per file or directory
// header) with their number of entries and the file check that wrote them, and the entry a line
// of the protocol belongs to. Taken from what the run recorded (protocol::Gruppe,
// protocol::Befund, run::Pruefschritt), never from the protocol's texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "protocol/protokoll.h"
#include "report/bericht.h"
#include "run/pruefung.h"

namespace vk::gui {

using report::Zeilenleser;

/// One group of error entries of the protocol.
struct Protokollgruppe {
  /// Index of the header line.
  std::size_t Kopfzeile = 0;
  /// The header names a directory, or a file in a document directory.
  bool Verzeichnis = false;
  /// The file or directory as the header names it (Windows-1252).
  std::string Name;
  /// Its entries: [ErsterBefund, ErsterBefund + Anzahl) of the run's entries.
  std::size_t ErsterBefund = 0;
  std::size_t Anzahl = 0;
  /// The group among the run's groups, and the file check that wrote it.
  std::size_t Gruppe = 0;
  std::size_t Schritt = 0;
};

struct Protokollgliederung {
  std::vector<Protokollgruppe> Gruppen;
  /// For every entry of the run, the index of its group in Gruppen.
  std::vector<std::size_t> GruppeJeBefund;
};

/// Outlines the protocol of a run from its groups and steps; zeile reads its lines. Linear in
/// the number of groups and entries.
Protokollgliederung GliedereProtokoll(const Zeilenleser& zeile,
                                      const std::vector<protocol::Gruppe>& gruppen,
                                      const std::vector<run::Pruefschritt>& schritte,
                                      std::size_t befunde);

/// The entry whose message, affected line or further lines include line i, if any. The entries
/// stand in the order of their lines, so this is a binary search.
std::optional<std::size_t> BefundZurZeile(const std::vector<protocol::Befund>& befunde,
                                          std::size_t i);

}  // namespace vk::gui
