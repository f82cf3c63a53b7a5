// The outline of a shown protocol: its groups (one per file or directory header) with the number
// of error entries in each, which input of the request a group belongs to, and which entry a
// protocol line belongs to. Read from the lines and the run's entries (protocol::Befund), whose
// message lines are known, so that no text of a checked file is ever taken for a header.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/protokoll.h"

namespace vk::gui {

/// Reads line i (Windows-1252) of a protocol of a known number of lines.
using Zeilenleser = std::function<std::string_view(std::size_t)>;

/// One group of the protocol: a file or directory header and the entries below it.
struct Protokollgruppe {
  /// Index of the header line.
  std::size_t Kopfzeile = 0;
  /// The header names a directory ("Fehlerprotokoll für Verzeichnis ...").
  bool Verzeichnis = false;
  /// The file or directory as the header names it (Windows-1252).
  std::string Name;
  /// Error entries of the group. The block of a find-data header of neither layout has no
  /// entry of its own but counts as one error, and counts 1 here too.
  std::size_t Anzahl = 0;
  /// The file check of the request the group belongs to (0 catalogue, 1 photo list, 2 find data,
  /// 3 list of find images, 4 list of drawing sheets, 5 list of feature cards); -1 unknown.
  int Schritt = -1;
};

/// The names under which the file checks of a request appear in headers (Windows-1252, as the
/// core writes them): the named file, the MID file read for a MIF, and the named directory.
struct Schrittnamen {
  std::string Datei;
  std::string MIDDatei;
  std::string Verzeichnis;
};

struct Protokollgliederung {
  std::vector<Protokollgruppe> Gruppen;
  /// For every entry of the run, the index of its group.
  std::vector<std::size_t> GruppeJeBefund;
};

/// Whether a file of the given name (Windows-1252, as a header names it) lies in the directory of
/// file check s.
using Verzeichnisprobe = std::function<bool(std::size_t s, const std::string& name)>;

/// Outlines a protocol of anzahl lines. The groups are found from the entries: an entry opens a
/// group when it stands four or more lines after the one before it and a header stands two lines
/// above its message (three above the first one, where the layout note follows the header). The
/// find-data block of an unknown header row is found by its fixed second line. Each group is
/// matched to the first file check, at or after the previous group's, whose file, MID file or
/// directory the header names; a header that names a file of a document directory (a wrong
/// extension) is matched through probe. Linear in the number of lines.
Protokollgliederung GliedereProtokoll(std::size_t anzahl, const Zeilenleser& zeile,
                                      const std::vector<protocol::Befund>& befunde,
                                      const std::array<Schrittnamen, 6>& schritte,
                                      const Verzeichnisprobe& probe = nullptr);

/// The entry whose message line or affected line is line i, if any.
std::optional<std::size_t> BefundZurZeile(std::size_t anzahl, const Zeilenleser& zeile,
                                          const std::vector<protocol::Befund>& befunde,
                                          std::size_t i);

/// Whether the entry has an affected line (the line after its message).
bool HatBetroffeneZeile(std::size_t anzahl, const Zeilenleser& zeile,
                        const protocol::Befund& befund);

}  // namespace vk::gui
