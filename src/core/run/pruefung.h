// The check run: validates a request, runs the file checks in their fixed order and builds the
// protocol with its summary. Used unchanged by the window and the command line.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv/csv_parameter.h"
#include "kontext/fortschritt.h"
#include "kontext/pruef_kontext.h"
#include "platform/datum.h"
#include "protocol/protokoll.h"
#include "terms/begriffslisten.h"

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
  /// A directory (native) whose paths the protocol names by AnzeigeText instead (a delivery
  /// unpacked from a zip file is named by the zip file); empty: paths are named as given.
  std::string AnzeigeNativ;
  /// The name (UTF-8) that stands for AnzeigeNativ.
  std::string AnzeigeText;
  /// Whether the bytes of each file read are looked at for an encoding hint (one pass over
  /// them, block by block as they are read).
  bool Kodierungshinweise = true;
  /// Threads the run may use: 1 runs everything on the calling thread, one step after the other;
  /// 0 uses threads beside it (one listing the directories, one for the photo list) when the
  /// machine has more than one processor. The protocol is the same either way.
  unsigned Faeden = 0;
  /// When set, receives the protocol's lines in their order while the run goes on, from then on
  /// when the run has made sure that it will end with a protocol: every named file exists and
  /// can be opened and the term lists load. The result's Protokoll then holds none of them. A run
  /// that cannot be sure of that keeps every line for its result. Called on the run's threads,
  /// one call at a time.
  protocol::Zeilenabnehmer* Zeilenausgabe = nullptr;
};

/// The ten inputs of a request, in the order of the window's rows.
enum class Eingabe : std::uint8_t {
  Stellenkatalog,
  Fotoliste,
  Fotoverzeichnis,
  Funddaten,
  Fundabbildungen,
  Fundabbildungsverzeichnis,
  Zeichenblaetter,
  Zeichenblattverzeichnis,
  Stellenkarten,
  Stellenkartenverzeichnis,
};

/// One of the six file checks that ran, with the parts of the result it wrote.
struct Pruefschritt {
  /// The list or data file checked; Verzeichnis is its directory input (for the four document
  /// lists), which the check examined when VerzeichnisDateien is set.
  run::Eingabe Eingabe = run::Eingabe::Stellenkatalog;
  std::optional<run::Eingabe> Verzeichnis;
  /// Its error entries and groups (with warnings blocks): [Erster..., ...Ende).
  std::size_t ErsterBefund = 0;
  std::size_t BefundEnde = 0;
  std::size_t ErsteGruppe = 0;
  std::size_t GruppenEnde = 0;
  /// The number of its error entries as the run counts them.
  std::int32_t Fehler = 0;
  /// The files it read (a MIF's data come from its MID file) and its directory's size.
  std::vector<GeleseneDatei> Dateien;
  std::string VerzeichnisPfad;
  std::optional<std::size_t> VerzeichnisDateien;
  /// Find data: the layout recognised (Fundliste or Einzelfundliste).
  bool IstFundliste = true;
};

/// The values behind the summary of a run without errors; which parts the protocol shows
/// follows the inputs named, as the Mit... flags tell.
struct Zusammenfassung {
  /// Projection, activities and processing period (catalogue or find data named).
  bool MitProjektion = false;
  std::string Projektion;  ///< Windows-1252
  std::vector<std::string> Aktivitaeten;
  rules::Zeitraum Bearbeitung;
  /// Photo period and features without photo (catalogue, photo list and directory named).
  bool MitFotos = false;
  rules::Zeitraum FotoDatum;
  std::vector<std::string> StellenOhneFoto;
  std::int32_t FotosZuStelle1 = 0;
  /// Find data named: the layout.
  bool MitFunddaten = false;
  bool IstFundliste = true;
};

enum class Ausgang {
  keineFehler,     ///< the run ended, "Keine Fehler gefunden"
  fehlerGefunden,  ///< the run ended with error entries
  abgelehnt,       ///< a precondition refused the request
  abgebrochen,     ///< a missing file, unloadable term lists or a platform failure ended it
};

struct Pruefergebnis {
  run::Ausgang Ausgang = run::Ausgang::abgelehnt;
  /// The protocol (Windows-1252 lines); shown only when the run reached its end. Empty when the
  /// lines went to Laufeinstellungen::Zeilenausgabe.
  protocol::Zeilenliste Protokoll;
  /// The error box's message (Windows-1252) of a refused or ended run; empty otherwise.
  std::string Meldung;
  /// The error entries with their places.
  std::vector<protocol::Befund> Befunde;
  /// The headers of the groups and warnings blocks of the protocol.
  std::vector<protocol::Gruppe> Gruppen;
  /// The file checks that ran, in their order (also those of a run that ended early).
  std::vector<Pruefschritt> Schritte;
  /// The summary's values, when the run found no error.
  std::optional<run::Zusammenfassung> Zusammenfassung;
  /// The term lists the run loaded; null when it loaded none.
  std::shared_ptr<const terms::Begriffslisten> Begriffe;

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
