// The progress display of velaskanter-cli on a terminal: one line per file that rewrites itself
// with the input's name, the rows (or directory files) done, a bar of the bytes read and the
// rate.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "run/pruefung.h"

namespace vk::cli {

/// The text of one progress line (UTF-8, without "\r" or line end): name, count, bar, percent
/// and rate after sekunden seconds. A directory's progress counts each file twice (its name,
/// then its place in the list): the line shows the directory's files and their rate.
std::string Fortschrittszeile(std::string_view name, FortschrittsEinheit einheit,
                              std::uint64_t erledigt, std::uint64_t gesamt, std::uint64_t posten,
                              double sekunden);

/// The name of a document list's directory on its line: "Fotoverzeichnis", "Verzeichnis der
/// Zeichenblätter", ...
std::string Verzeichnisname(std::string_view beschreibung);

/// Shows the progress of a run through schreibe (standard error, when it is a terminal). Redraws
/// at most ten times a second, and at the end of each file, so that it costs the run nothing
/// worth measuring.
class Fortschrittsanzeige : public run::PruefBeobachter {
 public:
  explicit Fortschrittsanzeige(std::function<void(std::string_view)> schreibe);

  void DateiBeginnt(std::string_view beschreibung, std::string_view pfad) override;
  void Stand(FortschrittsEinheit einheit, std::uint64_t erledigt, std::uint64_t gesamt,
             std::uint64_t posten) override;
  /// Ends the last line; call when the run is over.
  void Ende();

 private:
  using Uhr = std::chrono::steady_clock;
  void Zeichne();

  std::function<void(std::string_view)> mSchreibe;
  std::string mBeschreibung;
  std::string mName;
  bool mOffen = false;
  FortschrittsEinheit mEinheit = FortschrittsEinheit::Bytes;
  std::uint64_t mErledigt = 0;
  std::uint64_t mGesamt = 0;
  std::uint64_t mPosten = 0;
  Uhr::time_point mAnfang;
  Uhr::time_point mLetzterStand;
  Uhr::time_point mGezeichnet;
};

}  // namespace vk::cli
