// The entry of the page's check module: the functions the worker calls to hand over the chosen
// files and directories, to run the check and to fetch its result. Texts cross as UTF-8; the
// protocol leaves as the bytes "Speichern" writes (Windows-1252, every line ended by CR LF).
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "begriffslisten_eingebaut.h"
#include "bericht_json.h"
#include "delivery/erkennung.h"
#include "platform/dateien_web.h"
#include "platform/datum.h"
#include "protocol/speichern.h"
#include "report/bericht.h"
#include "run/hinweiszeilen.h"
#include "run/pruefung.h"
#include "text/ansi.h"

// Progress for the page: the file under check and the position in it.
EM_JS(void, vk_web_stand,
      (const char* beschreibung, const char* pfad, double erledigt, double gesamt, double posten,
       int verzeichnis),
      {
        if (Module["vkStand"]) {
          Module["vkStand"](UTF8ToString(beschreibung), UTF8ToString(pfad), erledigt, gesamt,
                            posten, verzeichnis != 0);
        }
      });

namespace {

// The last run: kept until the next one, so that its report can be built when asked for.
struct Ergebnis {
  std::string Meldung;
  std::string Protokolldatei;
  std::uint32_t Zeilen = 0;
  std::string Hinweise;
  std::string Bericht;
  vk::run::PruefAuftragRec Auftrag;
  vk::run::Laufeinstellungen Einstellungen;
  vk::run::Pruefergebnis Lauf;
  vk::report::Berichtsrahmen Rahmen;
  bool Gelaufen = false;
};

Ergebnis& DasErgebnis() {
  static Ergebnis e;
  return e;
}

// Passes the progress on, at most every 50 ms and at the start of each file.
class Beobachter : public vk::run::PruefBeobachter {
 public:
  void DateiBeginnt(std::string_view beschreibung, std::string_view pfad) override {
    mBeschreibung = beschreibung;
    mPfad = pfad;
    mLetzte = {};
    vk_web_stand(mBeschreibung.c_str(), mPfad.c_str(), 0, 0, 0, 0);
  }
  void Stand(vk::FortschrittsEinheit einheit, std::uint64_t erledigt, std::uint64_t gesamt,
             std::uint64_t posten) override {
    const auto jetzt = std::chrono::steady_clock::now();
    if (jetzt - mLetzte < std::chrono::milliseconds(50) && erledigt < gesamt) return;
    mLetzte = jetzt;
    vk_web_stand(mBeschreibung.c_str(), mPfad.c_str(), static_cast<double>(erledigt),
                 static_cast<double>(gesamt), static_cast<double>(posten),
                 einheit == vk::FortschrittsEinheit::Verzeichniseintraege ? 1 : 0);
  }

 private:
  std::string mBeschreibung;
  std::string mPfad;
  std::chrono::steady_clock::time_point mLetzte;
};

// The CSV parameters of the page's settings (texts in UTF-8, one character or empty).
vk::csv::CSVParamRec CSVParameter(const char* trennzeichen, const char* begrenzung, int alleFelder,
                                  int kopfzeile) {
  vk::csv::CSVParamRec p;
  p.Trennzeichen = vk::text::Utf8NachAnsi(trennzeichen);
  p.Feldbegrenzung = vk::text::Utf8NachAnsi(begrenzung);
  p.BegrenzungAlleFelder = alleFelder != 0 ? p.Feldbegrenzung : std::string();
  p.FeldnamenInErsterZeile = kopfzeile != 0;
  return p;
}

// The answer of the last recognition of a delivery, see vk_web_erkenne.
std::string& DieErkennung() {
  static std::string antwort;
  return antwort;
}

// The account of a recognition for the user, as the window gives it: the core's lines without
// their last word for the command line, then what the page does with the delivery.
std::string Erkennungsbericht(const vk::delivery::Erkennung& erkennung) {
  std::vector<std::string> zeilen = erkennung.Bericht();
  if (const std::string ablehnung = erkennung.Ablehnung();
      !ablehnung.empty() && !zeilen.empty() && zeilen.back() == ablehnung) {
    zeilen.pop_back();
  }
  if (erkennung.Unvollstaendig()) {
    zeilen.emplace_back(
        "Keine Hauptdatei gefunden (Stellenkatalog, Fotoliste, Fund-/Probedaten oder Liste der "
        "Fundabbildungen).");
  } else if (erkennung.Mehrdeutig()) {
    zeilen.emplace_back("Mehrdeutiges bitte selbst wählen. Geprüft wird erst mit „Prüfen“.");
  } else {
    zeilen.emplace_back("Geprüft wird erst mit „Prüfen“.");
  }
  std::string text;
  for (const std::string& zeile : zeilen) text += zeile + "\n";
  return text;
}

}  // namespace

extern "C" {

/// Forgets everything handed over and puts the built-in term lists under kEingebauteListen.
EMSCRIPTEN_KEEPALIVE void vk_web_leeren() {
  vk::platform::web::Leere();
  for (const auto& liste : vk::web::EingebauteBegriffslisten()) {
    vk::platform::web::FuegeDateiHinzu(
        std::string(vk::web::kEingebauteListen) + "/" + std::string(liste.Name),
        std::string(liste.Inhalt));
  }
}

/// A file the host reads through its handle when the check needs it.
EMSCRIPTEN_KEEPALIVE void vk_web_datei(const char* pfad, int griff) {
  vk::platform::web::FuegeDateiHinzu(pfad, griff);
}

/// A directory with the names of its files, separated by "/" (which no name contains).
EMSCRIPTEN_KEEPALIVE void vk_web_verzeichnis(const char* pfad, const char* namen,
                                             std::uint32_t laenge) {
  vk::platform::web::FuegeVerzeichnisHinzu(pfad, std::string_view(namen, laenge));
}

/// Runs the check on the ten inputs (paths as handed over, empty for none). trennzeichen and
/// begrenzung: one character or empty; heute: TT.MM.JJJJ or empty for the system date;
/// begriffslisten: the directory of the term lists, empty for the built-in ones. Returns 0 no
/// error found, 1 errors found, 2 refused, 3 ended early; the message or the protocol follows
/// from the functions below.
EMSCRIPTEN_KEEPALIVE int vk_web_pruefe(const char* stellen, const char* foto, const char* fotoVerz,
                                       const char* fund, const char* fundfoto,
                                       const char* fundfotoVerz, const char* zbl,
                                       const char* zblVerz, const char* stelkart,
                                       const char* stkrtVerz, int zor, const char* trennzeichen,
                                       const char* begrenzung, int alleFelder, int kopfzeile,
                                       const char* begriffslisten, const char* heute) {
  vk::run::PruefAuftragRec auftrag;
  auftrag.StellenDatei = stellen;
  auftrag.Fotodatei = foto;
  auftrag.FotoVerz = fotoVerz;
  auftrag.Funddaten = fund;
  auftrag.FundfotoListe = fundfoto;
  auftrag.FundFotoVerz = fundfotoVerz;
  auftrag.ZblListe = zbl;
  auftrag.ZblVerz = zblVerz;
  auftrag.StelkartListe = stelkart;
  auftrag.StkrtVerz = stkrtVerz;
  auftrag.ZORBegriffe = zor != 0;

  vk::run::Laufeinstellungen einstellungen;
  einstellungen.CSVParameter = CSVParameter(trennzeichen, begrenzung, alleFelder, kopfzeile);
  const std::string_view listen(begriffslisten);
  einstellungen.BegriffslistenVerzeichnis =
      listen.empty() ? std::string(vk::web::kEingebauteListen) : std::string(listen);
  if (const std::string_view tag(heute); tag.size() == 10) {
    if (const auto datum = vk::platform::LiesDatum(tag, 2000)) einstellungen.Heute = *datum;
  }

  Ergebnis& e = DasErgebnis();
  e = Ergebnis();
  const auto anfang = std::chrono::steady_clock::now();
  e.Auftrag = auftrag;
  e.Einstellungen = einstellungen;
  e.Gelaufen = true;
  e.Rahmen.ProgrammName = "velaskanter-web";
  e.Rahmen.ProgrammVersion = VK_VERSION;
  Beobachter beobachter;
  try {
    e.Lauf = vk::run::PruefeDokumentation(auftrag, einstellungen, &beobachter);
  } catch (const std::exception& fehler) {
    e.Lauf = vk::run::Pruefergebnis();
    e.Lauf.Ausgang = vk::run::Ausgang::abgebrochen;
    e.Lauf.Meldung = fehler.what();
  }
  e.Rahmen.DauerSekunden =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
  e.Hinweise = vk::run::Hinweiszeilen(e.Lauf);
  switch (e.Lauf.Ausgang) {
    case vk::run::Ausgang::keineFehler:
    case vk::run::Ausgang::fehlerGefunden:
      e.Protokolldatei = vk::protocol::ProtokollDateiinhalt(e.Lauf.Protokoll);
      e.Zeilen = static_cast<std::uint32_t>(e.Lauf.Protokoll.size());
      return e.Lauf.Ausgang == vk::run::Ausgang::keineFehler ? 0 : 1;
    case vk::run::Ausgang::abgelehnt:
      e.Meldung = vk::text::AnsiNachUtf8(e.Lauf.Meldung);
      return 2;
    case vk::run::Ausgang::abgebrochen:
      e.Meldung = vk::text::AnsiNachUtf8(e.Lauf.Meldung);
      return 3;
  }
  return 3;
}

/// The message (UTF-8) of a refused or ended run.
EMSCRIPTEN_KEEPALIVE const char* vk_web_meldung() { return DasErgebnis().Meldung.c_str(); }

/// The protocol as the saved file holds it, and its length and number of lines.
EMSCRIPTEN_KEEPALIVE const char* vk_web_protokoll() { return DasErgebnis().Protokolldatei.data(); }
EMSCRIPTEN_KEEPALIVE std::uint32_t vk_web_protokoll_laenge() {
  return static_cast<std::uint32_t>(DasErgebnis().Protokolldatei.size());
}
EMSCRIPTEN_KEEPALIVE std::uint32_t vk_web_protokoll_zeilen() { return DasErgebnis().Zeilen; }

/// The encoding and line-end hints of the last run (UTF-8), one line each; empty for none.
EMSCRIPTEN_KEEPALIVE const char* vk_web_hinweise() { return DasErgebnis().Hinweise.c_str(); }

/// Frees the protocol's and the report's bytes once the host has copied them; the run itself
/// stays for its report.
EMSCRIPTEN_KEEPALIVE void vk_web_ausgaben_freigeben() {
  std::string().swap(DasErgebnis().Protokolldatei);
  std::string().swap(DasErgebnis().Bericht);
}

/// The report of the last run as JSON (UTF-8), the same document the command line writes with
/// --bericht; empty when no check ran since the last vk_web_ergebnis_freigeben.
EMSCRIPTEN_KEEPALIVE const char* vk_web_bericht() {
  Ergebnis& e = DasErgebnis();
  e.Bericht.clear();
  if (e.Gelaufen) {
    e.Bericht = vk::cli::BerichtAlsJson(
        vk::report::BaueBericht(e.Auftrag, e.Einstellungen, e.Lauf, e.Rahmen));
  }
  return e.Bericht.c_str();
}
EMSCRIPTEN_KEEPALIVE std::uint32_t vk_web_bericht_laenge() {
  return static_cast<std::uint32_t>(DasErgebnis().Bericht.size());
}

/// Recognises the inputs of the delivery folder handed over under ordner (UTF-8) by their
/// content, as the window does with a folder dropped on it; the CSV settings are the page's (the
/// delivery's lists say which separator and header row they use). The answer, texts separated
/// by a zero byte (no path contains one): "1" when the rows take what was found (not when none
/// of the main files was), else "0"; the separator the lists use ("=" and the character, "="
/// alone for none) or empty when not recognised; "1" or "0" for a header row, empty when not
/// recognised; the path taken for each of the ten inputs in the order of the rows, empty where
/// nothing was taken; the account for the user (UTF-8 lines, each ended by a line feed).
EMSCRIPTEN_KEEPALIVE const char* vk_web_erkenne(const char* ordner, const char* trennzeichen,
                                                const char* begrenzung, int alleFelder,
                                                int kopfzeile) {
  vk::delivery::Erkennungsvorgaben vorgaben;
  vorgaben.Parameter = CSVParameter(trennzeichen, begrenzung, alleFelder, kopfzeile);
  std::string& antwort = DieErkennung();
  antwort.clear();
  try {
    const vk::delivery::Erkennung erkennung =
        vk::delivery::ErkenneAblieferung(ordner, ordner, vorgaben);
    const auto feld = [&](std::string_view text) {
      antwort.append(text);
      antwort.push_back('\0');
    };
    feld(erkennung.Unvollstaendig() ? "0" : "1");
    feld(erkennung.Trennzeichen ? "=" + vk::text::AnsiNachUtf8(*erkennung.Trennzeichen) : "");
    feld(!erkennung.FeldnamenInErsterZeile ? "" : *erkennung.FeldnamenInErsterZeile ? "1" : "0");
    for (const auto& zuordnung : erkennung.Eingaben) {
      feld(zuordnung.Stand == vk::delivery::Zustand::gefunden ? zuordnung.Pfad : "");
    }
    antwort += Erkennungsbericht(erkennung);
  } catch (const std::exception& fehler) {
    // "0" and the twelve empty fields after it, then the account.
    antwort = "0";
    antwort.append(13, '\0');
    antwort +=
        "Der Ordner ließ sich nicht durchsuchen: " + vk::text::AnsiNachUtf8(fehler.what()) + "\n";
  }
  return antwort.data();
}
EMSCRIPTEN_KEEPALIVE std::uint32_t vk_web_erkennung_laenge() {
  return static_cast<std::uint32_t>(DieErkennung().size());
}

/// Frees the last run.
EMSCRIPTEN_KEEPALIVE void vk_web_ergebnis_freigeben() { DasErgebnis() = Ergebnis(); }

}  // extern "C"
