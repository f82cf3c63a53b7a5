// velaskanter-cli: the check run of the window from the command line, behind the program's
// entry point.
#include "programm.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ablieferung_cli.h"
#include "ausgabe.h"
#include "cli_zusaetze.h"
#include "platform/dateisystem.h"
#include "platform/datum.h"
#include "platform/fehler.h"
#include "protocol/speichern.h"
#include "run/pruefung.h"
#include "terms/begriffslisten.h"
#include "text/ansi.h"

namespace {

using vk::run::Ausgang;

// The help text lists these values for callers, so both must change together. kAbgebrochen also
// replaces 0 or 1 when the check itself finished but its protocol or report could not be written.
constexpr int kOk = 0;
constexpr int kFehlerGefunden = 1;
constexpr int kAbgebrochen = 2;
constexpr int kFalscheArgumente = 64;

// Programm splits this text before the paragraph that begins with "Werte werden", so these words
// must stay at the start of a line.
constexpr std::string_view kHilfe =
    "Aufruf: velaskanter-cli [OPTIONEN]\n"
    "\n"
    "Prüft eine digitale Grabungs- oder Prospektionsdokumentation und gibt das\n"
    "Fehlerprotokoll auf der Standardausgabe aus.\n"
    "\n"
    "Dateien und Verzeichnisse:\n"
    "  --stellenkatalog DATEI             Stellenkatalog (csv oder mif)\n"
    "  --fotoliste DATEI                  Fotoliste (csv)\n"
    "  --fotoverzeichnis VERZ             Verzeichnis der Fotos\n"
    "  --funddaten DATEI                  Fund-/Probedaten (csv oder mif)\n"
    "  --fundabbildungen DATEI            Liste der Fundabbildungen (csv)\n"
    "  --fundabbildungsverzeichnis VERZ   Verzeichnis der Fundabbildungen\n"
    "  --zeichenblaetter DATEI            Liste der Zeichenblätter (csv)\n"
    "  --zeichenblattverzeichnis VERZ     Verzeichnis der Zeichenblätter\n"
    "  --stellenkarten DATEI              Liste der Stellenkarten (csv)\n"
    "  --stellenkartenverzeichnis VERZ    Verzeichnis der Stellenkarten\n"
    "\n"
    "Einstellungen:\n"
    "  --begriffe zor|richtlinien-2011    Begriffslisten (Voreinstellung: zor)\n"
    "  --trennzeichen Z                   Trennzeichen zwischen den Feldern; \"tab\" für den\n"
    "                                     Tabstopp, leer für keines (Voreinstellung: ;)\n"
    "  --begrenzung Z                     Feld-Begrenzung; \"keine\" oder leer für keine\n"
    "                                     (Voreinstellung: Anführungszeichen)\n"
    "  --alle-felder                      Feld-Begrenzung für alle Felder verlangen\n"
    "  --ohne-kopfzeile                   keine Feldnamen in der ersten Zeile\n"
    "  --begriffslisten VERZ              Verzeichnis der Begriffslisten (Voreinstellung:\n"
    "                                     Verzeichnis des Programms, dann das installierte)\n"
    "  --protokoll DATEI                  Protokoll zusätzlich als ANSI-Textdatei speichern\n"
    "                                     (\".txt\" wird ergänzt, wenn die Endung fehlt)\n"
    "  --heute TT.MM.JJJJ                 dieses Datum als heutiges Datum nehmen\n"
    "  --bericht DATEI                    zusätzlich einen Bericht im JSON-Format schreiben\n"
    "                                     (UTF-8; Aufbau in docs/bericht.md)\n"
    "  --still                            keine Fortschrittsanzeige auf der Standardfehlerausgabe\n"
    "  --help                             diese Hilfe\n"
    "  --version                          Version\n"
    "\n"
    "Werte werden unverändert übernommen; eine Option kann auch als --option=WERT\n"
    "geschrieben werden.\n"
    "\n"
    "Rückgabewert: 0 keine Fehler gefunden, 1 Fehler gefunden, 2 Prüfung abgelehnt oder\n"
    "abgebrochen, 64 falsche Argumente.\n";

// What LiesOptionen collects from the arguments. An empty optional means that the option was not
// given, which differs from an empty value: --begriffslisten= sets an empty directory and still
// overrides the search for one.
struct Optionen {
  vk::run::PruefAuftragRec Auftrag;
  vk::run::Laufeinstellungen Einstellungen;
  bool AlleFelder = false;
  std::optional<std::string> Begriffslisten;
  std::optional<std::string> Protokoll;
  std::optional<std::string> Bericht;
  bool Still = false;
  bool Hilfe = false;
  bool Version = false;
  vk::cli::AblieferungsOptionen Ablieferung;
};

// The result of fwrite is not looked at here; for standard output Programm asks ferror once at the
// end.
void Schreibe(std::FILE* ziel, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), ziel);
}

/// The threads the check may use, from VELASKANTER_THREADS (1: every step after the other on
/// one thread); 0, as the machine offers, when it is not set or no positive number.
unsigned FaedenAusUmgebung() {
  const char* wert = std::getenv("VELASKANTER_THREADS");
  if (wert == nullptr) return 0;
  const std::string_view text = wert;
  unsigned zahl = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
  // The whole text has to be a number: "4x" stops early, "-1" has a sign that from_chars does not
  // take for an unsigned type, and a number too large gives an error, so all three end as 0.
  if (fehler != std::errc() || ende != text.data() + text.size()) return 0;
  return zahl;
}

/// A separator or delimiter value: one character (in Windows-1252), a word, or empty.
std::optional<std::string> Zeichen(const std::string& wert, std::string_view wort,
                                   std::string_view wortBedeutung) {
  // The word is tested before the length, as "tab" and "keine" are longer than the one character
  // allowed otherwise.
  if (wert == wort) return std::string(wortBedeutung);
  // A character without a Windows-1252 form (or bytes that are no UTF-8) would come back as
  // "?", so the value must survive the way there and back unchanged.
  const std::string ansi = vk::text::Utf8NachAnsi(wert);
  // "ä" is two bytes in UTF-8 but one in Windows-1252 and passes; ";;" stays two and is refused.
  // An empty value passes as well and means no character, so callers must tell an empty string
  // from nullopt.
  if (ansi.size() > 1 || vk::text::AnsiNachUtf8(ansi) != wert) return std::nullopt;
  return ansi;
}

/// Parses the arguments; returns the error text for a wrong argument.
std::optional<std::string> LiesOptionen(const std::vector<std::string>& argumente, Optionen& o) {
  // Both are kept aside until the loop is over, so that the defaults in CSVParameter stay when the
  // option is missing.
  std::optional<std::string> trennzeichen;
  std::optional<std::string> begrenzung;
  const std::size_t argc = argumente.size();
  for (std::size_t i = 0; i < argc; ++i) {
    // Only an argument in the place of an option goes through LangeForm; a value taken from the
    // following argument is used as it stands.
    std::string arg = vk::cli::LangeForm(argumente[i]);
    if (arg.rfind("--", 0) != 0) return "Unbekanntes Argument: " + arg;
    std::string name = arg;
    std::optional<std::string> wert;
    // The first "=" separates name and value, so --protokoll=a=b.txt names the file "a=b.txt".
    const auto gleich = arg.find('=');
    if (gleich != std::string::npos) {
      name = arg.substr(0, gleich);
      wert = arg.substr(gleich + 1);
    }
    // For switches: sets the flag, or returns an error text when a value was attached, as in
    // --still=1.
    auto ohneWert = [&](bool& ziel) -> std::optional<std::string> {
      if (wert) return "Die Option " + name + " hat keinen Wert.";
      ziel = true;
      return std::nullopt;
    };
    if (name == "--help") {
      if (auto f = ohneWert(o.Hilfe)) return f;
      continue;
    }
    if (name == "--version") {
      if (auto f = ohneWert(o.Version)) return f;
      continue;
    }
    if (name == "--still") {
      if (auto f = ohneWert(o.Still)) return f;
      continue;
    }
    if (name == "--alle-felder") {
      if (auto f = ohneWert(o.AlleFelder)) return f;
      continue;
    }
    if (name == "--ohne-kopfzeile") {
      // The option switches something off, so the flag only serves the check in ohneWert and the
      // setting is written by hand.
      bool ohne = false;
      if (auto f = ohneWert(ohne)) return f;
      o.Einstellungen.CSVParameter.FeldnamenInErsterZeile = false;
      continue;
    }
    // Delivery options are recognized before the table below and each takes a value, from behind
    // the "=" or from the next argument.
    if (vk::cli::IstAblieferungsOption(name)) {
      if (!wert) {
        if (i + 1 >= argc) return "Der Option " + name + " fehlt ihr Wert.";
        wert = argumente[++i];
      }
      if (auto f = vk::cli::SetzeAblieferungsOption(o.Ablieferung, name, *wert)) return f;
      continue;
    }
    // Options that only store a path set feld and share the assignment further down. The others
    // must be named in the last condition of this chain and have a branch of their own below;
    // without the first a new option is refused as unknown, without the second its value is
    // dropped.
    std::string* feld = nullptr;
    auto& a = o.Auftrag;
    if (name == "--stellenkatalog")
      feld = &a.StellenDatei;
    else if (name == "--fotoliste")
      feld = &a.Fotodatei;
    else if (name == "--fotoverzeichnis")
      feld = &a.FotoVerz;
    else if (name == "--funddaten")
      feld = &a.Funddaten;
    else if (name == "--fundabbildungen")
      feld = &a.FundfotoListe;
    else if (name == "--fundabbildungsverzeichnis")
      feld = &a.FundFotoVerz;
    else if (name == "--zeichenblaetter")
      feld = &a.ZblListe;
    else if (name == "--zeichenblattverzeichnis")
      feld = &a.ZblVerz;
    else if (name == "--stellenkarten")
      feld = &a.StelkartListe;
    else if (name == "--stellenkartenverzeichnis")
      feld = &a.StkrtVerz;
    else if (name != "--begriffe" && name != "--trennzeichen" && name != "--begrenzung" &&
             name != "--begriffslisten" && name != "--protokoll" && name != "--heute" &&
             name != "--bericht") {
      return "Unbekannte Option: " + name;
    }
    if (!wert) {
      if (i + 1 >= argc) return "Der Option " + name + " fehlt ihr Wert.";
      // The next argument is taken whatever it looks like: in "--protokoll --still" the protocol's
      // name becomes "--still". Moving i on keeps it from being read as an option afterwards.
      wert = argumente[++i];
    }
    if (feld != nullptr) {
      *feld = *wert;
    } else if (name == "--begriffe") {
      if (*wert == "zor") {
        a.ZORBegriffe = true;
      } else if (*wert == "richtlinien-2011") {
        a.ZORBegriffe = false;
      } else {
        return "Unbekannte Begriffslisten: " + *wert + " (erlaubt: zor, richtlinien-2011)";
      }
    } else if (name == "--trennzeichen") {
      trennzeichen = Zeichen(*wert, "tab", "\t");
      if (!trennzeichen) return "Das Trennzeichen muss ein Zeichen aus Windows-1252 sein: " + *wert;
    } else if (name == "--begrenzung") {
      begrenzung = Zeichen(*wert, "keine", "");
      if (!begrenzung)
        return "Die Feld-Begrenzung muss ein Zeichen aus Windows-1252 sein: " + *wert;
    } else if (name == "--begriffslisten") {
      o.Begriffslisten = *wert;
    } else if (name == "--protokoll") {
      if (wert->empty()) return "Die Option --protokoll braucht einen Dateinamen.";
      o.Protokoll = *wert;
    } else if (name == "--bericht") {
      if (wert->empty()) return "Die Option --bericht braucht einen Dateinamen.";
      o.Bericht = *wert;
    } else if (name == "--heute") {
      // The length of 10 demands the full form: 01.02.2024 can pass, 1.2.2024 with its 8
      // characters cannot.
      const auto datum = wert->size() == 10 ? vk::platform::LiesDatum(*wert, 2000) : std::nullopt;
      if (!datum) return "Ungültiges Datum für --heute (TT.MM.JJJJ): " + *wert;
      o.Einstellungen.Heute = *datum;
    }
  }
  // Applied after the loop so that the order of the options does not matter. BegrenzungAlleFelder
  // copies Feldbegrenzung and therefore has to follow it: --alle-felder --begrenzung ' puts ' into
  // both.
  auto& p = o.Einstellungen.CSVParameter;
  if (trennzeichen) p.Trennzeichen = *trennzeichen;
  if (begrenzung) p.Feldbegrenzung = *begrenzung;
  p.BegrenzungAlleFelder = o.AlleFelder ? p.Feldbegrenzung : std::string();
  // These tell the delivery check what the user set explicitly, which the settings alone do not
  // show for a separator equal to the default.
  o.Ablieferung.TrennzeichenGegeben = trennzeichen.has_value();
  o.Ablieferung.KopfzeileGegeben = !p.FeldnamenInErsterZeile;
  return vk::cli::PruefeAblieferungsOptionen(o.Ablieferung, o.Auftrag,
                                             o.Protokoll.has_value() || o.Bericht.has_value());
}

/// The directory of the term lists: given, beside the program, or installed.
std::string BegriffslistenVerzeichnis(const Optionen& o, const std::string& programm) {
  // A given directory is taken without looking for files in it, so a wrong one is not quietly
  // replaced by another.
  if (o.Begriffslisten) return *o.Begriffslisten;
  // One file of the chosen set of lists stands for the whole directory, so this needs the final
  // value of ZORBegriffe. The name is appended directly, which is why programm must end in a
  // separator.
  const std::string_view probe =
      o.Auftrag.ZORBegriffe ? vk::terms::kDateiZORDatierungen : vk::terms::kDateiDatierungen;
  if (!programm.empty() && vk::platform::DateiExistiert(programm + std::string(probe))) {
    return programm;
  }
  // The last resort is fixed when the program is built and is returned without a test.
  return VK_DATENVERZEICHNIS;
}

}  // namespace

namespace vk::cli {

int Programm(const std::vector<std::string>& argumente) {
  return Programm(argumente, vk::platform::ProgrammVerzeichnis());
}

// Handles wrong arguments, help and version first, then several deliveries, which have a path of
// their own, and last the single check, with a delivery prepared for it if one was given. Every
// way out returns a status instead of ending the process, so that the entry point stays in
// control.
int Programm(const std::vector<std::string>& argumente, const std::string& programmVerzeichnis) {
  Optionen o;
  // All arguments are parsed before help or version is looked at, so "--help --falsch" is still a
  // wrong call and gives 64.
  if (auto fehler = LiesOptionen(argumente, o)) {
    Schreibe(stderr, "velaskanter-cli: " + *fehler + "\n\n");
    Schreibe(stderr, kHilfe);
    return kFalscheArgumente;
  }
  if (o.Hilfe) {
    // The full help adds the sections of the later options before the closing notes.
    const std::size_t schluss = kHilfe.find("\nWerte werden");
    Schreibe(stdout, kHilfe.substr(0, schluss + 1));
    Schreibe(stdout, vk::cli::kHilfeAblieferungen);
    Schreibe(stdout, kHilfe.substr(schluss + 1));
    return kOk;
  }
  if (o.Version) {
    Schreibe(stdout, "velaskanter-cli " VK_VERSION "\n");
    return kOk;
  }
  o.Einstellungen.BegriffslistenVerzeichnis = BegriffslistenVerzeichnis(o, programmVerzeichnis);
  o.Einstellungen.Faeden = FaedenAusUmgebung();
  // PruefeAblieferungen supplies the status for this mode; the report and protocol code below is
  // not reached.
  if (o.Ablieferung.Ablieferungen) {
    return vk::cli::PruefeAblieferungen(o.Ablieferung, o.Auftrag, o.Einstellungen);
  }
  // The unpacked delivery lives until the run has ended.
  std::unique_ptr<vk::delivery::Ablieferung> ablieferung;
  if (o.Ablieferung.Ablieferung) {
    std::string ablehnung;
    // A status means that the run must not start, and it becomes the exit status; without one the
    // check goes on below.
    if (const auto status = vk::cli::BereiteAblieferungVor(
            o.Ablieferung, o.Auftrag, o.Einstellungen, ablieferung, ablehnung)) {
      // A refused delivery still gets its report: refused, with the reason.
      vk::run::Pruefergebnis abgelehnt;
      // Meldung holds Windows-1252 text, as the conversion back to UTF-8 before it is printed
      // below shows, while the refusal arrives as UTF-8.
      abgelehnt.Meldung = vk::text::Utf8NachAnsi(ablehnung);
      // No check runs here, so no display is wanted. NachDerPruefung is not called either, which
      // leaves the duration in the report at 0.
      vk::cli::Zusaetze zusaetze(true);
      if (o.Bericht && !zusaetze.SchreibeBericht(*o.Bericht, o.Auftrag, o.Einstellungen, abgelehnt,
                                                 "velaskanter-cli", VK_VERSION)) {
        return kAbgebrochen;
      }
      return *status;
    }
  }

  vk::run::Pruefergebnis ergebnis;
  // Made only now because its clocks start here; unpacking a delivery does not count towards the
  // duration.
  vk::cli::Zusaetze zusaetze(o.Still);
  // The lines go out while the run goes on, once it is sure to end with a protocol, unless the
  // progress display shares the terminal with them; what it did not hand out comes with its
  // result. The protocol file and the report need the lines afterwards as well.
  vk::protocol::Zeilenliste behalten;
  // Lines are collected in behalten only when a file needs them later; otherwise a null pointer is
  // passed and nothing is kept here.
  vk::cli::Protokollausgabe ausgabe(stdout, o.Protokoll || o.Bericht ? &behalten : nullptr);
  // With the protocol redirected to a file, it streams even while the progress shows; with both on
  // the terminal, it waits for the end of the run.
  if (zusaetze.Beobachter() == nullptr || !vk::platform::StandardausgabeIstTerminal()) {
    o.Einstellungen.Zeilenausgabe = &ausgabe;
  }
  try {
    ergebnis = vk::run::PruefeDokumentation(o.Auftrag, o.Einstellungen, zusaetze.Beobachter());
  } catch (const std::exception& fehler) {
    // The run reports its own failures in its result; anything else still ends it with a
    // message rather than an abort, as in the window.
    Schreibe(stderr, vk::text::AnsiNachUtf8(fehler.what()) + "\n");
    return kAbgebrochen;
  } catch (...) {
    Schreibe(stderr, "Die Prüfung ist mit einem unerwarteten Fehler abgebrochen.\n");
    return kAbgebrochen;
  }
  // Comes before any further message, as it closes the progress line, and before bericht, as it
  // fixes the duration.
  zusaetze.NachDerPruefung(ergebnis);
  // The report, written after the protocol; a failure to write it ends with status 2.
  const auto bericht = [&](int status) {
    if (o.Bericht && !zusaetze.SchreibeBericht(*o.Bericht, o.Auftrag, o.Einstellungen, ergebnis,
                                               "velaskanter-cli", VK_VERSION)) {
      return kAbgebrochen;
    }
    return status;
  };
  // Without a protocol there is only the message, but the report is still written so that its
  // reader learns of the outcome.
  if (!ergebnis.ProtokollAnzeigen()) {
    Schreibe(stderr, vk::text::AnsiNachUtf8(ergebnis.Meldung) + "\n");
    return bericht(kAbgebrochen);
  }
  // Has to come before the next step: behalten holds lines that already went out, and printing
  // after the move would show them twice.
  ausgabe.Schreibe(ergebnis.Protokoll);
  if (ergebnis.Protokoll.empty()) ergebnis.Protokoll = std::move(behalten);
  // Any outcome other than keineFehler that reaches this point counts as errors found.
  int status = ergebnis.Ausgang == Ausgang::keineFehler ? kOk : kFehlerGefunden;
  if (o.Protokoll) {
    try {
      vk::protocol::SpeichereProtokoll(*o.Protokoll, ergebnis.Protokoll);
    } catch (const vk::platform::PlattformFehler& fehler) {
      Schreibe(stderr, vk::text::AnsiNachUtf8(fehler.what()) + "\n");
      // Only the status changes; the report is still attempted, so one failing file does not cost
      // the other.
      status = kAbgebrochen;
    }
  }
  // The error flag of the stream stays set, so one test here notices a write that failed at any
  // earlier point of the protocol.
  if (std::ferror(stdout) != 0) {
    Schreibe(stderr, "velaskanter-cli: Das Protokoll ließ sich nicht vollständig ausgeben.\n");
    status = kAbgebrochen;
  }
  return bericht(status);
}

}  // namespace vk::cli
