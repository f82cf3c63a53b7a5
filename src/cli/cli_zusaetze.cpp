/*
 * Surrounds one check run with its progress display, its hints on standard error and its JSON
 * report. Both clocks start when the object is made, so it belongs right before the run;
 * NachDerPruefung then fixes the duration that SchreibeBericht puts into the report.
 */
#include "cli_zusaetze.h"

#include "bericht_json.h"
#include "platform/dateisystem.h"
#include "platform/fehler.h"
#include "report/bericht.h"
#include "run/hinweiszeilen.h"
#include "text/ansi.h"

namespace vk::cli {

namespace {

void SchreibeFehler(std::string_view text) { platform::SchreibeStandardstrom(stderr, text); }

}  // namespace

Zusaetze::Zusaetze(bool still) {
  if (!still && platform::StandardfehlerIstTerminal()) {
    mAnzeige = std::make_unique<Fortschrittsanzeige>([](std::string_view text) {
      SchreibeFehler(text);
      std::fflush(stderr);
    });
  }
}

void Zusaetze::NachDerPruefung(const run::Pruefergebnis& ergebnis) {
  mDauer = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
  // The open progress line is finished first, so that the hints start on a line of their own.
  if (mAnzeige) mAnzeige->Ende();
  SchreibeFehler(run::Hinweiszeilen(ergebnis));
}

bool Zusaetze::SchreibeBericht(const std::string& pfad, const run::PruefAuftragRec& auftrag,
                               const run::Laufeinstellungen& einstellungen,
                               const run::Pruefergebnis& ergebnis, std::string_view programm,
                               std::string_view version) {
  report::Berichtsrahmen rahmen;
  rahmen.ProgrammName = std::string(programm);
  rahmen.ProgrammVersion = std::string(version);
  rahmen.Beginn = mBeginn;
  rahmen.DauerSekunden = mDauer;
  try {
    // The cli:: is needed: unqualified, the name would find this member function instead.
    cli::SchreibeBericht(pfad, report::BaueBericht(auftrag, einstellungen, ergebnis, rahmen));
  } catch (const platform::PlattformFehler& fehler) {
    SchreibeFehler(text::AnsiNachUtf8(fehler.what()) + "\n");
    return false;
  }
  return true;
}

}  // namespace vk::cli
