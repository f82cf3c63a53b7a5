// --ablieferungen: every subfolder and zip file below a folder is one delivery. They are
// checked by a pool of threads, each delivery on its own (its own context, its own scratch
// folder), so that one broken delivery never stops the others. Each delivery's protocol and
// what its search found go into the output folder, one line per delivery to standard output
// (in the order of the folder), and a summary table Uebersicht.csv for a spreadsheet. Each
// delivery's JSON report lies beside its protocol.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "ablieferung_cli.h"
#include "bericht_json.h"
#include "cli_zusaetze.h"
#include "delivery/dateizugriff.h"
#include "delivery/erkennung.h"
#include "platform/dateisystem.h"
#include "platform/fehler.h"
#include "protocol/speichern.h"
#include "report/bericht.h"
#include "run/hinweiszeilen.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::cli {

namespace {

namespace fs = std::filesystem;

/// One delivery of the batch and what became of it.
struct Stapeleintrag {
  std::string Name;  ///< the subfolder's or zip file's name
  std::string Pfad;  ///< native path

  int Status = 2;
  std::string Ergebnis = "abgebrochen";
  std::string Meldung;  ///< UTF-8, one line: why it was refused or ended early
  bool Geprueft = false;
  std::array<std::int32_t, 6> FehlerJeSchritt{};
  std::array<bool, 6> SchrittGenannt{};
  std::int64_t Fehler = 0;
  double Sekunden = 0;
};

Stapeleintrag Neu(std::string_view name, std::string pfad) {
  Stapeleintrag eintrag;
  eintrag.Name = std::string(name);
  eintrag.Pfad = std::move(pfad);
  return eintrag;
}

/// The column of the summary for the list or data file a check step reads.
std::size_t SpalteVon(run::Eingabe eingabe) {
  switch (eingabe) {
    case run::Eingabe::Stellenkatalog:
      return 0;
    case run::Eingabe::Fotoliste:
      return 1;
    case run::Eingabe::Funddaten:
      return 2;
    case run::Eingabe::Fundabbildungen:
      return 3;
    case run::Eingabe::Zeichenblaetter:
      return 4;
    default:
      return 5;
  }
}

/// Writes the JSON report of a run (or of a refused delivery) beside its protocol.
void SchreibeBericht(const std::string& pfad, const run::PruefAuftragRec& auftrag,
                     const run::Laufeinstellungen& einstellungen,
                     const run::Pruefergebnis& ergebnis,
                     std::chrono::system_clock::time_point beginn, double sekunden) {
  report::Berichtsrahmen rahmen;
  rahmen.ProgrammName = "velaskanter-cli";
  rahmen.ProgrammVersion = VK_VERSION;
  rahmen.Beginn = beginn;
  rahmen.DauerSekunden = sekunden;
  cli::SchreibeBericht(pfad, report::BaueBericht(auftrag, einstellungen, ergebnis, rahmen));
}

std::string EineZeile(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

/// Saves UTF-8 lines as the protocol is saved: Windows-1252, CR LF.
void SpeichereText(const std::string& pfad, const std::vector<std::string>& utf8) {
  protocol::Zeilenliste zeilen;
  for (const std::string& zeile : utf8) zeilen.push_back(text::Utf8NachAnsi(zeile));
  protocol::SpeichereProtokoll(pfad, zeilen);
}

/// Checks one delivery; never throws.
void PruefeEine(Stapeleintrag& e, const std::string& ausgabe, const run::PruefAuftragRec& basis,
                const run::Laufeinstellungen& einstellungen, const AblieferungsOptionen& optionen) {
  const auto anfang = std::chrono::steady_clock::now();
  const auto beginn = std::chrono::system_clock::now();
  const auto dauer = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
  };
  const std::string suche = delivery::HaengeAn(ausgabe, e.Name + ".ablieferung.txt");
  const std::string json = delivery::HaengeAn(ausgabe, e.Name + ".json");
  std::vector<std::string> sucheZeilen;
  run::PruefAuftragRec auftrag;
  auftrag.ZORBegriffe = basis.ZORBegriffe;
  // A delivery refused before its run gets a report that says so.
  const auto abgelehnt = [&](const std::string& meldung) {
    e.Status = 2;
    e.Ergebnis = "abgelehnt";
    e.Meldung = EineZeile(meldung);
    run::Pruefergebnis ergebnis;
    ergebnis.Meldung = text::Utf8NachAnsi(meldung);
    SchreibeBericht(json, auftrag, einstellungen, ergebnis, beginn, dauer());
  };
  const auto abgebrochen = [&](const std::string& meldung) {
    e.Geprueft = false;
    e.Status = 2;
    e.Ergebnis = "abgebrochen";
    e.Meldung = EineZeile(meldung);
  };
  try {
    std::string meldung;
    const auto ablieferung = delivery::OeffneAblieferung(e.Pfad, meldung);
    if (!ablieferung) {
      sucheZeilen.push_back(meldung);
      abgelehnt(meldung);
    } else {
      delivery::Erkennungsvorgaben vorgaben;
      vorgaben.Parameter = einstellungen.CSVParameter;
      vorgaben.TrennzeichenVorgegeben = optionen.TrennzeichenGegeben;
      vorgaben.KopfzeileVorgegeben = optionen.KopfzeileGegeben;
      const delivery::Erkennung erkennung =
          delivery::ErkenneAblieferung(ablieferung->Wurzel(), ablieferung->Anzeige(), vorgaben);
      sucheZeilen = erkennung.Bericht();
      if (!erkennung.Pruefbar()) {
        abgelehnt(erkennung.Ablehnung());
      } else {
        run::Laufeinstellungen lauf = einstellungen;
        erkennung.UebertrageAuf(auftrag, lauf.CSVParameter);
        if (ablieferung->AusZip()) {
          lauf.AnzeigeNativ = ablieferung->Wurzel();
          lauf.AnzeigeText = ablieferung->Anzeige();
        }
        const run::Pruefergebnis ergebnis = run::PruefeDokumentation(auftrag, lauf);
        // The encoding hints go with what the search found.
        const std::string hinweise = run::Hinweiszeilen(ergebnis);
        for (std::size_t pos = 0; pos < hinweise.size();) {
          const std::size_t ende = hinweise.find('\n', pos);
          sucheZeilen.push_back(hinweise.substr(pos, ende - pos));
          pos = ende == std::string::npos ? hinweise.size() : ende + 1;
        }
        if (ergebnis.ProtokollAnzeigen()) {
          e.Geprueft = true;
          for (const run::Pruefschritt& schritt : ergebnis.Schritte) {
            const std::size_t spalte = SpalteVon(schritt.Eingabe);
            e.SchrittGenannt[spalte] = true;
            e.FehlerJeSchritt[spalte] += schritt.Fehler;
            e.Fehler += schritt.Fehler;
          }
          const bool fehlerfrei = ergebnis.Ausgang == run::Ausgang::keineFehler;
          e.Status = fehlerfrei ? 0 : 1;
          e.Ergebnis = fehlerfrei ? "keine Fehler" : "Fehler gefunden";
          protocol::SpeichereProtokoll(delivery::HaengeAn(ausgabe, e.Name + ".txt"),
                                       ergebnis.Protokoll);
        } else {
          e.Status = 2;
          e.Ergebnis = ergebnis.Ausgang == run::Ausgang::abgelehnt ? "abgelehnt" : "abgebrochen";
          e.Meldung = EineZeile(text::AnsiNachUtf8(ergebnis.Meldung));
          sucheZeilen.push_back(text::AnsiNachUtf8(ergebnis.Meldung));
        }
        SchreibeBericht(json, auftrag, lauf, ergebnis, beginn, dauer());
      }
    }
    SpeichereText(suche, sucheZeilen);
  } catch (const platform::PlattformFehler& fehler) {
    abgebrochen(text::AnsiNachUtf8(fehler.what()));
  } catch (const std::bad_alloc&) {
    abgebrochen("Nicht genug Arbeitsspeicher für die Prüfung.");
  } catch (const std::exception& fehler) {
    abgebrochen(text::AnsiNachUtf8(fehler.what()));
  }
  e.Sekunden = dauer();
}

/// The line of standard output for a delivery.
std::string Ausgabezeile(const Stapeleintrag& e) {
  if (e.Geprueft) {
    return e.Name + ": " +
           (e.Fehler == 0 ? std::string("keine Fehler gefunden")
                          : text::ZahlText(e.Fehler) + " Fehler gefunden");
  }
  return e.Name + ": " + e.Ergebnis + " – " + e.Meldung;
}

/// A cell of the summary: quoted when it holds a separator, quote or line break; a text that a
/// spreadsheet would take for a formula gets a leading apostrophe.
std::string Zelle(std::string_view wert) {
  std::string text(wert);
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@')) {
    text.insert(0, "'");
  }
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string zelle = "\"";
  for (const char c : text) {
    if (c == '"') zelle.push_back('"');
    zelle.push_back(c);
  }
  zelle.push_back('"');
  return zelle;
}

/// Seconds with two decimals and the decimal comma.
std::string Sekundentext(double sekunden) {
  const auto hundertstel = static_cast<std::int64_t>(sekunden * 100 + 0.5);
  std::string text = text::ZahlText(hundertstel / 100) + ",";
  const std::int64_t rest = hundertstel % 100;
  if (rest < 10) text.push_back('0');
  return text + text::ZahlText(rest);
}

/// The summary table: UTF-8 with byte order mark (so that a spreadsheet reads the umlauts), ";"
/// between cells, CR LF after each row, decimal comma.
std::string Uebersicht(const std::vector<Stapeleintrag>& eintraege) {
  std::string csv = "\xEF\xBB\xBF";
  csv +=
      "Ablieferung;Ergebnis;Rückgabewert;Fehler gesamt;Stellenkatalog;Fotoliste mit "
      "Verzeichnis;Fund-/Probedaten;Fundabbildungen mit Verzeichnis;Zeichenblätter mit "
      "Verzeichnis;Stellenkarten mit Verzeichnis;Dauer (s);Meldung\r\n";
  for (const Stapeleintrag& e : eintraege) {
    csv += Zelle(e.Name) + ";" + e.Ergebnis + ";" + text::ZahlText(e.Status) + ";";
    csv += e.Geprueft ? text::ZahlText(e.Fehler) : std::string();
    for (std::size_t s = 0; s < e.FehlerJeSchritt.size(); ++s) {
      csv += ";";
      if (e.Geprueft && e.SchrittGenannt[s]) csv += text::ZahlText(e.FehlerJeSchritt[s]);
    }
    csv += ";" + Sekundentext(e.Sekunden) + ";" + Zelle(e.Meldung) + "\r\n";
  }
  return csv;
}

void Schreibe(std::FILE* ziel, const std::string& zeile) {
  platform::SchreibeStandardstrom(ziel, zeile + "\n");
}

}  // namespace

int PruefeAblieferungen(const AblieferungsOptionen& optionen, const run::PruefAuftragRec& auftrag,
                        const run::Laufeinstellungen& einstellungen) {
  const std::string& quelle = *optionen.Ablieferungen;
  const std::string& ausgabe = *optionen.Ausgabe;
  if (!platform::VerzeichnisExistiert(quelle)) {
    Schreibe(stderr, "Den Ordner der Ablieferungen " + quelle + " gibt es nicht.");
    return 2;
  }
  std::error_code fehler;
  const fs::path ausgabePfad = delivery::NativerPfad(ausgabe);
  if (!platform::VerzeichnisExistiert(ausgabe) && !fs::create_directory(ausgabePfad, fehler)) {
    Schreibe(stderr, "Der Ausgabeordner " + ausgabe + " lässt sich nicht anlegen: " +
                         (fehler ? delivery::Grund(fehler) : std::string("kein Ordner")));
    return 2;
  }

  // Each subfolder and each zip file is a delivery; the output folder is none.
  std::vector<Stapeleintrag> eintraege;
  const platform::Namensliste ordner = platform::ListeUnterverzeichnisNamen(quelle);
  for (std::size_t i = 0; i < ordner.size(); ++i) {
    const std::string pfad = delivery::HaengeAn(quelle, ordner[i]);
    if (delivery::GleicheDatei(pfad, ausgabe)) continue;
    eintraege.push_back(Neu(ordner[i], pfad));
  }
  const platform::Namensliste dateien = platform::ListeVerzeichnisNamen(quelle);
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    if (text::Gross(platform::Dateiendung(dateien[i])) != ".ZIP") continue;
    eintraege.push_back(Neu(dateien[i], delivery::HaengeAn(quelle, dateien[i])));
  }
  std::sort(eintraege.begin(), eintraege.end(), [](const auto& a, const auto& b) {
    return std::make_pair(text::Gross(a.Name), a.Name) <
           std::make_pair(text::Gross(b.Name), b.Name);
  });

  std::size_t jobs = optionen.Jobs.value_or(std::max(1U, std::thread::hardware_concurrency()));
  jobs = std::max<std::size_t>(1, std::min(jobs, eintraege.size()));
  Schreibe(stderr, "Prüfe " + text::ZahlText(static_cast<std::int64_t>(eintraege.size())) +
                       (eintraege.size() == 1 ? " Ablieferung" : " Ablieferungen") + " aus " +
                       quelle + ", " + text::ZahlText(static_cast<std::int64_t>(jobs)) +
                       " gleichzeitig.");

  // Workers take the next delivery; the lines go out in the folder's order as soon as all
  // deliveries before them are done.
  std::atomic<std::size_t> naechste = 0;
  std::mutex sperre;
  std::vector<bool> fertig(eintraege.size(), false);
  std::size_t ausgegeben = 0;
  const auto arbeite = [&] {
    for (std::size_t i = naechste++; i < eintraege.size(); i = naechste++) {
      PruefeEine(eintraege[i], ausgabe, auftrag, einstellungen, optionen);
      const std::lock_guard<std::mutex> riegel(sperre);
      fertig[i] = true;
      while (ausgegeben < eintraege.size() && fertig[ausgegeben]) {
        Schreibe(stdout, Ausgabezeile(eintraege[ausgegeben]));
        ++ausgegeben;
      }
      std::fflush(stdout);
    }
  };
  std::vector<std::thread> faeden;
  for (std::size_t j = 1; j < jobs; ++j) faeden.emplace_back(arbeite);
  arbeite();
  for (std::thread& faden : faeden) faden.join();

  const std::string uebersicht = delivery::HaengeAn(ausgabe, "Uebersicht.csv");
  try {
    platform::SchreibeDateiAtomar(uebersicht, Uebersicht(eintraege));
  } catch (const platform::PlattformFehler& f) {
    Schreibe(stderr, text::AnsiNachUtf8(f.what()));
    return 2;
  }
  Schreibe(stderr, "Übersicht: " + uebersicht);
  if (std::ferror(stdout) != 0) return 2;
  const bool alleOhneFehler = std::all_of(eintraege.begin(), eintraege.end(),
                                          [](const Stapeleintrag& e) { return e.Status == 0; });
  return alleOhneFehler ? 0 : 1;
}

}  // namespace vk::cli
