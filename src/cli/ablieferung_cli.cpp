/*
 * Turns the delivery options into settings, checks that they fit together and prepares a single
 * delivery for the run. SetzeAblieferungsOption stores one value at a time without regard to the
 * others, so PruefeAblieferungsOptionen belongs after the last option has been read.
 * BereiteAblieferungVor then opens the delivery, has its inputs recognised and carries them over
 * into the job and the settings. In the functions that return an optional, nullopt means success.
 */
#include "ablieferung_cli.h"

#include <cstdio>

#include "delivery/erkennung.h"
#include "platform/zahlen.h"

namespace vk::cli {

namespace {

void SchreibeFehler(const std::string& zeile) {
  std::fwrite(zeile.data(), 1, zeile.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace

std::string LangeForm(const std::string& argument) {
  if (argument == "-j") return "--jobs";
  // "-j4" becomes "--jobs=4". A bare "-j" is handled above and carries no value of its own.
  if (argument.size() > 2 && argument.starts_with("-j")) return "--jobs=" + argument.substr(2);
  return argument;
}

bool IstAblieferungsOption(std::string_view name) {
  return name == "--ablieferung" || name == "--ablieferungen" || name == "--ausgabe" ||
         name == "--jobs";
}

std::optional<std::string> SetzeAblieferungsOption(AblieferungsOptionen& optionen,
                                                   std::string_view name, const std::string& wert) {
  // Handled before the test for an empty value, whose message speaks of a path.
  if (name == "--jobs") {
    const auto zahl = platform::LiesGanzzahl(wert);
    // Values below 1 must be refused before the cast: as std::size_t, -1 would become a huge
    // number.
    if (!zahl || *zahl < 1) return "Die Zahl der Aufträge muss eine ganze Zahl ab 1 sein: " + wert;
    optionen.Jobs = static_cast<std::size_t>(*zahl);
    return std::nullopt;
  }
  if (wert.empty()) return "Die Option " + std::string(name) + " braucht einen Pfad.";
  if (name == "--ablieferung") {
    optionen.Ablieferung = wert;
  } else if (name == "--ablieferungen") {
    optionen.Ablieferungen = wert;
  } else {
    // Takes any name not matched above, so callers pass only names that IstAblieferungsOption
    // accepts.
    optionen.Ausgabe = wert;
  }
  return std::nullopt;
}

std::optional<std::string> PruefeAblieferungsOptionen(const AblieferungsOptionen& optionen,
                                                      const run::PruefAuftragRec& auftrag,
                                                      bool mitProtokoll) {
  if (optionen.Ablieferung && optionen.Ablieferungen) {
    return "--ablieferung und --ablieferungen schließen einander aus.";
  }
  // Without --ablieferungen the options that depend on it are errors, so that they are not
  // silently ignored.
  if (!optionen.Ablieferungen) {
    if (optionen.Ausgabe) return "--ausgabe gilt nur mit --ablieferungen.";
    if (optionen.Jobs) return "-j/--jobs gilt nur mit --ablieferungen.";
    return std::nullopt;
  }
  if (!optionen.Ausgabe) return "--ablieferungen braucht --ausgabe VERZ.";
  if (mitProtokoll) return "Mit --ablieferungen stehen Protokolle und Berichte in --ausgabe.";
  // Walks the inputs by number, which requires the values of Eingabe to run from 0 to
  // kAnzahlEingaben - 1 without gaps.
  for (std::size_t e = 0; e < delivery::kAnzahlEingaben; ++e) {
    const auto eingabe = static_cast<delivery::Eingabe>(e);
    if (!delivery::FeldVon(auftrag, eingabe).empty()) {
      return std::string(delivery::EingabeOption(eingabe)) +
             " gilt nicht mit --ablieferungen: jede Ablieferung bringt ihre eigenen Dateien.";
    }
  }
  return std::nullopt;
}

std::optional<int> BereiteAblieferungVor(const AblieferungsOptionen& optionen,
                                         run::PruefAuftragRec& auftrag,
                                         run::Laufeinstellungen& einstellungen,
                                         std::unique_ptr<delivery::Ablieferung>& ablieferung,
                                         std::string& ablehnung) {
  // Requires optionen.Ablieferung to be set; it is dereferenced without a test.
  ablieferung = delivery::OeffneAblieferung(*optionen.Ablieferung, ablehnung);
  if (!ablieferung) {
    SchreibeFehler(ablehnung);
    return 2;
  }
  delivery::Erkennungsvorgaben vorgaben;
  vorgaben.Auftrag = auftrag;
  vorgaben.Parameter = einstellungen.CSVParameter;
  vorgaben.TrennzeichenVorgegeben = optionen.TrennzeichenGegeben;
  vorgaben.KopfzeileVorgegeben = optionen.KopfzeileGegeben;
  const delivery::Erkennung erkennung =
      delivery::ErkenneAblieferung(ablieferung->Wurzel(), ablieferung->Anzeige(), vorgaben);
  // Printed before the decision, so the user sees what was recognised even when the delivery is
  // refused.
  for (const std::string& zeile : erkennung.Bericht()) SchreibeFehler(zeile);
  if (!erkennung.Pruefbar()) {
    ablehnung = erkennung.Ablehnung();
    return 2;
  }
  // Reached only when the delivery can be checked; after a refusal auftrag and einstellungen are
  // as the caller passed them.
  erkennung.UebertrageAuf(auftrag, einstellungen.CSVParameter);
  if (ablieferung->AusZip()) {
    einstellungen.AnzeigeNativ = ablieferung->Wurzel();
    einstellungen.AnzeigeText = ablieferung->Anzeige();
  }
  return std::nullopt;
}

}  // namespace vk::cli
