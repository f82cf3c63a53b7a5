// The report of a check run: everything the protocol says, as values, plus what it cannot say
// (each finding's kind, column, line number and suggestions, the encoding hints, figures).
// Built once from the run's result; front ends only present it (the command line as JSON).
// Every text is UTF-8: Windows-1252 texts are converted with text::AnsiNachUtf8, which keeps the
// five bytes without a Windows-1252 character (81, 8D, 8F, 90, 9D) as the code points U+0081,
// U+008D, U+008F, U+0090 and U+009D, so that no byte of the protocol is lost.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv/spalten.h"
#include "run/pruefung.h"

namespace vk::report {

/// One of the ten inputs of the request.
struct Eingabeangabe {
  std::string Eingabe;  ///< as Dateigruppe::Art
  std::string Angabe;   ///< as given; empty when not named
  std::string Absolut;  ///< the same made absolute; empty when not named
};

struct Anfrage {
  std::vector<Eingabeangabe> Eingaben;  ///< all ten, in the order of the window's rows
  std::string Begriffe;                 ///< "zor" or "richtlinien-2011"
  std::string BegriffslistenVerzeichnis;
  std::string Trennzeichen;    ///< empty: none
  std::string Feldbegrenzung;  ///< empty: none
  bool BegrenzungAlleFelder = false;
  bool FeldnamenInErsterZeile = true;
};

struct Befund {
  /// The file or directory the entry concerns, as the protocol names it.
  std::string Datei;
  /// Line of that file counted from 1; none when the entry concerns no line.
  std::optional<std::size_t> Zeile;
  std::string Meldung;
  /// The affected line the protocol shows under the message; none when it shows none ("" for
  /// an empty row).
  std::optional<std::string> BetroffeneZeile;
  /// Further lines of an entry that has more than message and affected line.
  std::vector<std::string> WeitereZeilen;
  /// The kind of the message (protocol::Meldungsvorlagen).
  std::string Art;
  /// The column of the file the message concerns, by the file's header names.
  std::optional<std::string> Feld;
  /// Terms of the list for a term that is not in it, best first (at most three).
  std::vector<std::string> Vorschlaege;
};

/// A warning about a doubtful person name.
struct Warnung {
  std::string Spalte;
  std::string Wert;
  std::string Problem;
};

/// One group of the protocol: the entries under one header, or one warnings block.
struct Dateigruppe {
  std::string Pfad;  ///< as the header names it
  std::string Art;   ///< the input: "Stellenkatalog", "Fotoliste", "Fotoverzeichnis", ...
  bool Verzeichnis = false;
  std::vector<Befund> Befunde;
  std::vector<Warnung> Warnungen;
};

/// A period as ISO dates; none when the protocol says "keine Angaben".
struct Zeitraum {
  std::string Von;
  std::string Bis;
};

/// The summary of a run without errors; a part the protocol does not show is empty.
struct Zusammenfassung {
  std::optional<std::string> Projektion;
  std::optional<std::vector<std::string>> Aktivitaeten;
  /// Set when the protocol shows the line; inner none for "keine Angaben".
  std::optional<std::optional<Zeitraum>> Bearbeitungszeitraum;
  std::optional<std::optional<Zeitraum>> Fotozeitraum;
  std::optional<std::vector<std::string>> StellenOhneFoto;
  std::optional<std::int32_t> FotosZuStelle1;
  std::optional<std::string> FunddatenFormat;  ///< "Fundliste" or "Einzelfundliste"
  /// Whether catalogue, photo list and photo directory were checked together.
  bool Vollstaendig = false;
};

/// An encoding or line-end hint for one file read.
struct Hinweis {
  std::string Datei;
  std::string Eingabe;             ///< as Dateigruppe::Art
  std::vector<std::string> Arten;  ///< hints::Kodierungshinweis::Kennungen
  std::string Text;
  std::optional<std::string> Gemeint;  ///< the example, as meant ...
  std::optional<std::string> Gelesen;  ///< ... and as read
  std::optional<std::size_t> Zeile;    ///< first line with a bare LF
};

struct Dateizahl {
  std::string Datei;
  std::string Eingabe;
  std::size_t Zeilen = 0;
  std::size_t Bytes = 0;
};

struct Verzeichniszahl {
  std::string Verzeichnis;
  std::string Eingabe;
  std::size_t Dateien = 0;
};

struct Befundzahl {
  std::string Datei;
  std::size_t Befunde = 0;
};

struct Zahlen {
  std::vector<Dateizahl> Dateien;
  std::vector<Verzeichniszahl> Verzeichnisse;
  std::vector<Befundzahl> BefundeJeDatei;  ///< in the order of the protocol
  std::size_t Befunde = 0;
  std::size_t Warnungen = 0;
  double DauerSekunden = 0;
};

struct Bericht {
  std::string ProgrammName;
  std::string ProgrammVersion;
  std::string GeprueftAm;  ///< ISO 8601 date and time (UTC)
  std::string Heute;       ///< ISO date
  report::Anfrage Anfrage;
  std::string Ausgang;  ///< "keine_fehler", "fehler_gefunden", "abgelehnt", "abgebrochen"
  std::optional<std::string> Meldung;  ///< the error box's text for the last two
  std::vector<Dateigruppe> Dateien;
  std::optional<report::Zusammenfassung> Zusammenfassung;
  std::vector<Hinweis> Hinweise;
  report::Zahlen Zahlen;
};

/// What the front end knows about the run beside the check.
struct Berichtsrahmen {
  std::string ProgrammName = "velaskanter";
  std::string ProgrammVersion;
  std::chrono::system_clock::time_point Beginn = std::chrono::system_clock::now();
  double DauerSekunden = 0;
};

/// Builds the report of a finished run from its request, settings and result.
Bericht BaueBericht(const run::PruefAuftragRec& auftrag,
                    const run::Laufeinstellungen& einstellungen, const run::Pruefergebnis& ergebnis,
                    const Berichtsrahmen& rahmen);

/// Reads line i of a protocol (Windows-1252), wherever its lines are kept.
using Zeilenleser = std::function<std::string_view(std::size_t)>;

/// The header table of the file a step read (the find data's by the layout recognised); empty
/// for an input without one.
csv::Spaltentabelle SpaltenVon(const run::Pruefschritt& schritt);

/// Whether group g of a step is about its document directory: a directory header, or a file
/// header that names a file of the directory rather than the list (a wrong extension).
bool GruppeImVerzeichnis(const protocol::Gruppe& gruppe, const run::Pruefschritt& schritt,
                         std::string_view kopfzeile);

/// Describes the error entries of a finished run one at a time, exactly as BaueBericht does, for
/// a front end that shows an entry only when the user asks for it (the window's details). The
/// suggestion index of a term list is built when the first entry needs it.
class Befundbeschreibung {
 public:
  /// listen: the term lists the run loaded (Pruefergebnis::Begriffe); may be null.
  explicit Befundbeschreibung(std::shared_ptr<const terms::Begriffslisten> listen);
  ~Befundbeschreibung();
  Befundbeschreibung(const Befundbeschreibung&) = delete;
  Befundbeschreibung& operator=(const Befundbeschreibung&) = delete;

  /// The entry quelle of group gruppe, which step schritt wrote; dateiImVerzeichnis: the
  /// group's header names a file of the step's directory (GruppeImVerzeichnis of a group that
  /// is no directory group); zeile reads the protocol.
  [[nodiscard]] Befund Beschreibe(const protocol::Befund& quelle, const protocol::Gruppe& gruppe,
                                  bool dateiImVerzeichnis, const run::Pruefschritt& schritt,
                                  const Zeilenleser& zeile);

 private:
  class Vorschlagsquelle;
  std::shared_ptr<const terms::Begriffslisten> mListen;
  std::unique_ptr<Vorschlagsquelle> mVorschlaege;
};

/// "2026-12-15T09:30:00Z".
std::string IsoZeitpunkt(std::chrono::system_clock::time_point zeitpunkt);

/// "2026-12-15".
std::string IsoDatum(platform::Datum datum);

/// The input's name in the report: "Stellenkatalog", "Fotoverzeichnis", ...
std::string_view EingabeName(run::Eingabe eingabe);

/// The message kinds the report can give, each once, in the order of the template table, and
/// protocol::kUnbekannteArt last.
std::vector<std::string_view> AlleArten();

}  // namespace vk::report
