// The check run: validates a request, runs the file checks in their fixed order and builds the
// protocol with its summary. Used unchanged by the window and the command line.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "csv/csv_parameter.h"
#include "kontext/fortschritt.h"
#include "platform/datum.h"
#include "protocol/protokoll.h"

namespace vk::run {

/// The request: the ten inputs as native paths (exactly as entered) and the term-list set.
struct PruefAuftragRec {
  std::string StellenDatei;
  std::string Fotodatei;
  std::string FotoVerz;
  std::string Funddaten;
  std::string FundfotoListe;
  std::string FundFotoVerz;
  std::string ZblListe;
  std::string ZblVerz;
  std::string StelkartListe;
  std::string StkrtVerz;
  bool ZORBegriffe = true;
};

/// What outlives a run and belongs to the front end.
struct Laufeinstellungen {
  csv::CSVParamRec CSVParameter;
  /// Directory (native) of the term-list files.
  std::string BegriffslistenVerzeichnis;
  /// The date taken as today.
  platform::Datum Heute = platform::SystemHeute();
  /// Set (from any thread) to stop the run at the next row or directory entry; the run then
  /// ends as abgebrochen with the message "Prüfung abgebrochen".
  const std::atomic<bool>* Abbruch = nullptr;
};

enum class Ausgang {
  keineFehler,     ///< the run ended, "Keine Fehler gefunden"
  fehlerGefunden,  ///< the run ended with error entries
  abgelehnt,       ///< a precondition refused the request
  abgebrochen,     ///< a missing file, unloadable term lists or a platform failure ended it
};

struct Pruefergebnis {
  run::Ausgang Ausgang = run::Ausgang::abgelehnt;
  /// The protocol (Windows-1252 lines); shown only when the run reached its end.
  std::vector<std::string> Protokoll;
  /// The error box's message (Windows-1252) of a refused or ended run; empty otherwise.
  std::string Meldung;
  /// The error entries with their places.
  std::vector<protocol::Befund> Befunde;
  /// The layout the find data were read in: Fundliste (true) or Einzelfundliste.
  bool IstFundliste = true;

  [[nodiscard]] bool ProtokollAnzeigen() const {
    return Ausgang == run::Ausgang::keineFehler || Ausgang == run::Ausgang::fehlerGefunden;
  }
};

/// Told about the progress of a run; called on the thread that runs the check.
class PruefBeobachter : public FortschrittsZiel {
 public:
  /// A file check begins: its description in UTF-8 ("Stellenkatalog", "Fotoliste", ...) and
  /// its native path.
  virtual void DateiBeginnt(std::string_view beschreibung, std::string_view pfad) = 0;
  /// The position within the file (bytes) or its directory (entries), every few kilobytes or
  /// thousand entries; the directory of a document list follows its rows.
  void Stand(FortschrittsEinheit /*einheit*/, std::uint64_t /*erledigt*/, std::uint64_t /*gesamt*/,
             std::uint64_t /*posten*/) override {}
};

/// Runs the check. Never throws for content or platform failures: they come back as the result.
Pruefergebnis PruefeDokumentation(const PruefAuftragRec& auftrag,
                                  const Laufeinstellungen& einstellungen,
                                  PruefBeobachter* beobachter = nullptr);

}  // namespace vk::run
