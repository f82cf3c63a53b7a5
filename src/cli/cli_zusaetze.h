// What velaskanter-cli adds around the check run on standard error and in files of their own:
// the progress display, the encoding hints and the JSON report. Standard output (the protocol)
// is never touched here.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "fortschrittsanzeige.h"
#include "run/pruefung.h"

namespace vk::cli {

class Zusaetze {
 public:
  /// still: no progress display. Otherwise it shows when standard error is a terminal.
  explicit Zusaetze(bool still);

  /// The observer to hand to the run, or null.
  [[nodiscard]] run::PruefBeobachter* Beobachter() { return mAnzeige.get(); }

  /// Ends the progress display and writes each file's encoding hint to standard error.
  void NachDerPruefung(const run::Pruefergebnis& ergebnis);

  /// Builds and writes the report; on failure writes the reason to standard error and returns
  /// false.
  bool SchreibeBericht(const std::string& pfad, const run::PruefAuftragRec& auftrag,
                       const run::Laufeinstellungen& einstellungen,
                       const run::Pruefergebnis& ergebnis, std::string_view programm,
                       std::string_view version);

 private:
  std::unique_ptr<Fortschrittsanzeige> mAnzeige;
  std::chrono::system_clock::time_point mBeginn = std::chrono::system_clock::now();
  std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
  double mDauer = 0;
};

}  // namespace vk::cli
