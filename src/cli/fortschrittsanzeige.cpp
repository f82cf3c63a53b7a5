/*
 * Turns the observer calls of a run into a terminal line that rewrites itself. DateiBeginnt resets
 * the counters for a file, Stand stores each report and draws when kAbstand has passed or the work
 * is complete, and Ende draws the last state and closes the line with a line feed. Zeichne passes
 * the stored state to Fortschrittszeile, which only builds text, so a line has to be ended before
 * its state is overwritten.
 */
#include "fortschrittsanzeige.h"

#include <cstdio>

namespace vk::cli {

namespace {

// Name, count, bar, percent and rate fit into 79 columns.
constexpr std::size_t kBalken = 10;
// With 1 blank, 2 for " [", 10 for the bar, 7 for "] 100 %" and 11 for " 123,4 MB/s", the 31 and
// 15 here add up to 77.
constexpr std::size_t kNamensbreite = 31;
constexpr std::size_t kZaehlerbreite = 15;
constexpr auto kAbstand = std::chrono::milliseconds(100);

// 1234567 as "1.234.567".
std::string Tausender(std::uint64_t zahl) {
  std::string ziffern = std::to_string(zahl);
  std::string ergebnis;
  for (std::size_t i = 0; i < ziffern.size(); ++i) {
    // A dot goes in where the number of digits left is a multiple of three: for 1234567 at i = 1
    // (6 left) and i = 4 (3 left).
    if (i > 0 && (ziffern.size() - i) % 3 == 0) ergebnis += '.';
    ergebnis += ziffern[i];
  }
  return ergebnis;
}

// The name cut to a width of characters (UTF-8), padded with blanks.
std::string Spalte(std::string_view name, std::size_t breite) {
  std::string ergebnis;
  std::size_t zeichen = 0;
  for (std::size_t i = 0; i < name.size() && zeichen < breite; ++zeichen) {
    // The lead byte gives the length of the character, so that "ä" counts as one column and is not
    // cut in half.
    std::size_t laenge = 1;
    const auto b = static_cast<unsigned char>(name[i]);
    if (b >= 0xF0) {
      laenge = 4;
    } else if (b >= 0xE0) {
      laenge = 3;
    } else if (b >= 0xC0) {
      laenge = 2;
    }
    ergebnis.append(name.substr(i, laenge));
    i += laenge;
  }
  ergebnis.append(breite - zeichen, ' ');
  return ergebnis;
}

}  // namespace

std::string Verzeichnisname(std::string_view beschreibung) {
  if (beschreibung == "Fotoliste") return "Fotoverzeichnis";
  if (beschreibung.starts_with("Liste der ")) {
    return "Verzeichnis der " + std::string(beschreibung.substr(10));
  }
  return "Verzeichnis zu " + std::string(beschreibung);
}

std::string Fortschrittszeile(std::string_view name, FortschrittsEinheit einheit,
                              std::uint64_t erledigt, std::uint64_t gesamt, std::uint64_t posten,
                              double sekunden) {
  const bool bytes = einheit == FortschrittsEinheit::Bytes;
  // Nothing to do counts as done. The cap at gesamt keeps voll at 10 or less, so that kBalken -
  // voll cannot wrap around.
  const double anteil =
      gesamt == 0 ? 1.0
                  : static_cast<double>(std::min(erledigt, gesamt)) / static_cast<double>(gesamt);
  const auto voll = static_cast<std::size_t>(anteil * kBalken + 1e-9);
  std::string zeile = Spalte(name, kNamensbreite);
  zeile += ' ';
  const std::uint64_t anzahl = bytes ? posten : gesamt / 2;
  std::string zaehler = Tausender(anzahl) + (bytes ? " Zeilen" : " Dateien");
  if (zaehler.size() < kZaehlerbreite) zaehler.insert(0, kZaehlerbreite - zaehler.size(), ' ');
  zeile += zaehler;
  zeile += " [";
  zeile.append(voll, '#');
  zeile.append(kBalken - voll, '-');
  char prozent[16];
  // The tiny addition makes up for rounding: 0.29 * 100 comes out just below 29 and would show as
  // 28 %.
  std::snprintf(prozent, sizeof prozent, "] %3d %%", static_cast<int>(anteil * 100 + 1e-9));
  zeile += prozent;
  if (sekunden > 0.05) {
    char rate[32];
    if (bytes) {
      const double mb = static_cast<double>(erledigt) / 1e6 / sekunden;
      std::snprintf(rate, sizeof rate, " %5.1f MB/s", mb);
      // German decimal comma.
      for (char& c : rate) {
        if (c == '.') c = ',';
      }
      zeile += rate;
    } else {
      // 3000 steps in 2 seconds are 1500 files, shown as 750/s.
      zeile += ' ' +
               Tausender(static_cast<std::uint64_t>(static_cast<double>(erledigt) / 2 / sekunden)) +
               "/s";
    }
  }
  return zeile;
}

Fortschrittsanzeige::Fortschrittsanzeige(std::function<void(std::string_view)> schreibe)
    : mSchreibe(std::move(schreibe)) {}

void Fortschrittsanzeige::DateiBeginnt(std::string_view beschreibung, std::string_view /*pfad*/) {
  Ende();
  mBeschreibung = std::string(beschreibung);
  mName = mBeschreibung;
  mEinheit = FortschrittsEinheit::Bytes;
  mErledigt = mGesamt = mPosten = 0;
  mAnfang = Uhr::now();
  mLetzterStand = mAnfang;
  // The clock's epoch as the last drawing time normally lets the first Stand draw without waiting
  // for kAbstand.
  mGezeichnet = Uhr::time_point();
}

void Fortschrittsanzeige::Stand(FortschrittsEinheit einheit, std::uint64_t erledigt,
                                std::uint64_t gesamt, std::uint64_t posten) {
  if (einheit != mEinheit) {
    // The directory of a document list follows its rows on a line of its own.
    Ende();
    mEinheit = einheit;
    mName = einheit == FortschrittsEinheit::Verzeichniseintraege ? Verzeichnisname(mBeschreibung)
                                                                 : mBeschreibung;
    mAnfang = Uhr::now();
    mLetzterStand = mAnfang;
    mGezeichnet = Uhr::time_point();
  }
  mErledigt = erledigt;
  mGesamt = gesamt;
  mPosten = posten;
  mOffen = true;
  const auto jetzt = Uhr::now();
  mLetzterStand = jetzt;
  if (erledigt >= gesamt || jetzt - mGezeichnet >= kAbstand) {
    mGezeichnet = jetzt;
    Zeichne();
  }
}

void Fortschrittsanzeige::Zeichne() {
  // The rate up to the last report: the line may be finished later.
  const double sekunden = std::chrono::duration<double>(mLetzterStand - mAnfang).count();
  // The escape sequence clears the rest of the line, where a longer earlier text would otherwise
  // stay visible.
  mSchreibe("\r" + Fortschrittszeile(mName, mEinheit, mErledigt, mGesamt, mPosten, sekunden) +
            "\x1b[K");
}

void Fortschrittsanzeige::Ende() {
  if (!mOffen) return;
  // Draws once more, since kAbstand may have held back the last report.
  Zeichne();
  mSchreibe("\n");
  mOffen = false;
}

}  // namespace vk::cli
