#include "cli_zusaetze.h"

#include "bericht_json.h"
#include "platform/dateisystem.h"
#include "platform/fehler.h"
#include "report/bericht.h"
#include "text/ansi.h"

namespace vk::cli {

namespace {

void SchreibeFehler(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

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
  if (mAnzeige) mAnzeige->Ende();
  SchreibeFehler(Hinweiszeilen(ergebnis));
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
    cli::SchreibeBericht(pfad, report::BaueBericht(auftrag, einstellungen, ergebnis, rahmen));
  } catch (const platform::PlattformFehler& fehler) {
    SchreibeFehler(text::AnsiNachUtf8(fehler.what()) + "\n");
    return false;
  }
  return true;
}

std::string Hinweiszeilen(const run::Pruefergebnis& ergebnis) {
  std::string zeilen;
  for (const auto& schritt : ergebnis.Schritte) {
    for (const auto& datei : schritt.Dateien) {
      if (datei.Hinweis.empty()) continue;
      zeilen += "Hinweis zu " + datei.Pfad + ": " + datei.Hinweis.Text + "\n";
    }
  }
  return zeilen;
}

}  // namespace vk::cli
