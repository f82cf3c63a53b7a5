// The command line's deliveries: --ablieferung (one delivery, found by content in a folder or
// zip file) and --ablieferungen (every delivery below a folder, checked in parallel, with a
// summary table).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "delivery/zip.h"
#include "run/pruefung.h"

namespace vk::cli {

/// The section of the full help (--help) on deliveries.
inline constexpr std::string_view kHilfeAblieferungen =
    "Ablieferungen:\n"
    "  --ablieferung VERZ|ZIP             die Eingaben einer Ablieferung (Ordner oder\n"
    "                                     Zip-Datei) am Inhalt erkennen; daneben genannte\n"
    "                                     Eingaben gehen vor\n"
    "  --ablieferungen VERZ               jede Ablieferung in VERZ prüfen (jeder Unterordner\n"
    "                                     und jede Zip-Datei ist eine)\n"
    "  --ausgabe VERZ                     mit --ablieferungen: Ordner für die Protokolle und\n"
    "                                     die Übersicht Uebersicht.csv\n"
    "  -j N, --jobs N                     mit --ablieferungen: so viele Ablieferungen\n"
    "                                     gleichzeitig (Voreinstellung: Zahl der Prozessoren)\n"
    "\n";

struct AblieferungsOptionen {
  std::optional<std::string> Ablieferung;    ///< --ablieferung VERZ|ZIP
  std::optional<std::string> Ablieferungen;  ///< --ablieferungen VERZ
  std::optional<std::string> Ausgabe;        ///< --ausgabe VERZ
  std::optional<std::size_t> Jobs;           ///< -j N, --jobs N
  /// The user gave the separator (--trennzeichen) or said there is no header row
  /// (--ohne-kopfzeile); what the delivery search finds does not replace it.
  bool TrennzeichenGegeben = false;
  bool KopfzeileGegeben = false;
};

/// The long name of an option written "-j" or "-jN" ("--jobs", with the value after "=").
std::string LangeForm(const std::string& argument);

/// Whether name (with its dashes) is one of the delivery options; they all take a value.
bool IstAblieferungsOption(std::string_view name);

/// Takes the value of a delivery option; returns the error text for a wrong value.
std::optional<std::string> SetzeAblieferungsOption(AblieferungsOptionen& optionen,
                                                   std::string_view name, const std::string& wert);

/// The error text when the options do not go together (status 64), or nullopt. mitProtokoll:
/// --protokoll or --bericht was given.
std::optional<std::string> PruefeAblieferungsOptionen(const AblieferungsOptionen& optionen,
                                                      const run::PruefAuftragRec& auftrag,
                                                      bool mitProtokoll);

/// --ablieferung: opens the delivery and finds its inputs; tells on standard error what was
/// taken and why. Fills the inputs not given and the CSV parameters of the run, and names the
/// paths of an unpacked zip file by the zip file. Returns the exit status when the delivery
/// cannot be checked (2; ablehnung then says why, in UTF-8), or nullopt; ablieferung then holds
/// the open delivery, which must live until the run has ended.
std::optional<int> BereiteAblieferungVor(const AblieferungsOptionen& optionen,
                                         run::PruefAuftragRec& auftrag,
                                         run::Laufeinstellungen& einstellungen,
                                         std::unique_ptr<delivery::Ablieferung>& ablieferung,
                                         std::string& ablehnung);

/// --ablieferungen: checks every delivery below the folder and returns the exit status.
int PruefeAblieferungen(const AblieferungsOptionen& optionen, const run::PruefAuftragRec& auftrag,
                        const run::Laufeinstellungen& einstellungen);

}  // namespace vk::cli
