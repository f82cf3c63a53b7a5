#include "catalogue/mif.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "csv/spalten.h"
#include "platform/dateisystem.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::catalogue {

using text::Meldungstext;
using text::literale::operator""_ansi;

namespace {

// The lines of a MIF file: a line ends at CR, LF or CR LF; a NUL byte ends the text; a final line
// end makes no empty last line.
std::vector<std::string_view> MIFZeilen(std::string_view inhalt) {
  const auto nul = inhalt.find('\0');
  if (nul != std::string_view::npos) inhalt = inhalt.substr(0, nul);
  std::vector<std::string_view> zeilen;
  std::size_t anfang = 0;
  while (anfang < inhalt.size()) {
    const auto pos = inhalt.find_first_of("\r\n", anfang);
    if (pos == std::string_view::npos) {
      zeilen.push_back(inhalt.substr(anfang));
      break;
    }
    zeilen.push_back(inhalt.substr(anfang, pos - anfang));
    anfang = pos + 1;
    if (inhalt[pos] == '\r' && anfang < inhalt.size() && inhalt[anfang] == '\n') ++anfang;
  }
  return zeilen;
}

struct Objekttyp {
  std::string_view Schluessel;
  std::string_view Name;
  bool NurStellenkatalog;
};

// Tried in this order; the first keyword a line begins with names the type.
constexpr std::array<Objekttyp, 7> kVerboteneObjekte = {{
    {"POINT", "Punkt", true},
    {"LINE", "Linie", false},
    {"PLINE", "Polylinie", false},
    {"TEXT", "Textobjekt", false},
    {"MULTIPOINT", "Mehrfach-Punkt", false},
    {"COLLECTION", "Gemischter Geometrietyp", false},
    {"ARC", "Kreisbogen", false},
}};

// Column definition k (from 1) against name k; a definition past the end of the file matches
// nothing. Returns the first name that is not matched, or an empty view.
std::string_view ErsterFehlenderName(const std::vector<std::string_view>& zeilen, std::size_t c,
                                     csv::Spaltentabelle namen) {
  for (std::size_t k = 1; k <= namen.size(); ++k) {
    const std::size_t nr = c + 1 + k;
    if (nr >= zeilen.size() || !text::EnthaeltOhneFall(zeilen[nr], namen[k - 1])) {
      return namen[k - 1];
    }
  }
  return {};
}

Meldungstext PruefeMIFZeilen(const std::vector<std::string_view>& zeilen, bool stellenkatalog,
                             bool& istFundliste) {
  std::size_t c = 0;
  while (c < zeilen.size() && !zeilen[c].starts_with("CoordSys")) ++c;
  if (c == zeilen.size()) return "Keine CoordSys-Zeile in Mif-Datei gefunden";
  if (zeilen[c].find("Earth Projection 8") == std::string_view::npos) {
    return "Keine Gauss-Krüger- bzw. ETRS89-Projektion"_ansi;
  }
  const std::size_t n =
      stellenkatalog ? csv::kSpaltenStellenkatalog.size() : csv::kSpaltenEinzelfundliste.size();
  if (zeilen.size() < c + n + 2) {
    return text::Verbinde({"Mindestens ", text::ZahlText(static_cast<std::int64_t>(n)),
                           " Felddefinitionen erwartet"});
  }
  if (zeilen[c + 1].find("Columns") == std::string_view::npos) {
    return "Keine Columns-Zeile hinter CoordSys-Zeile in Mif-Datei gefunden";
  }

  // The scan starts right after the last column definition of the layout recognised.
  std::size_t scanAnfang = 0;
  if (stellenkatalog) {
    const auto fehlt = ErsterFehlenderName(zeilen, c, csv::kSpaltenStellenkatalog);
    if (!fehlt.empty()) return text::Verbinde({"FeldName ", fehlt, " nicht gefunden."});
    scanAnfang = c + 2 + csv::kSpaltenStellenkatalog.size();
  } else {
    istFundliste = !ErsterFehlenderName(zeilen, c, csv::kSpaltenEinzelfundliste).empty();
    if (istFundliste) {
      const auto fehlt = ErsterFehlenderName(zeilen, c, csv::kSpaltenFundliste);
      if (!fehlt.empty()) return text::Verbinde({"FeldName ", fehlt, " nicht gefunden."});
      scanAnfang = c + 2 + csv::kSpaltenFundliste.size();
    } else {
      scanAnfang = c + 2 + csv::kSpaltenEinzelfundliste.size();
    }
  }

  for (std::size_t i = scanAnfang; i < zeilen.size(); ++i) {
    const std::string_view zeile = text::Trimme(zeilen[i]);
    for (const auto& typ : kVerboteneObjekte) {
      if (typ.NurStellenkatalog && !stellenkatalog) continue;
      if (text::BeginntMitOhneFall(zeile, typ.Schluessel)) {
        return text::Verbinde(
            {"Stellen dürfen nur als Polygone digitalisiert werden. Doch die Mif-Datei enthält "
             "mindestens ein Objekt vom Typ "_ansi,
             typ.Name});
      }
    }
  }
  return {};
}

constexpr std::string_view kMIDEndung = ".MID";

}  // namespace

std::string FindeMIDDatei(const std::string& mifPfad) {
  const std::string standard = platform::MitEndung(mifPfad, kMIDEndung);
  const std::string_view name = platform::Dateiname(standard);
  const std::string_view stamm = name.substr(0, name.size() - kMIDEndung.size());
  const std::string vorne = standard.substr(0, standard.size() - name.size());
  auto passt = [&](std::string_view kandidat) {
    return kandidat.size() == name.size() && kandidat.starts_with(stamm) &&
           text::GleichOhneFall(kandidat.substr(stamm.size()), kMIDEndung);
  };

  // The directory's listing gives the name as it is spelled on disk, also where the file system
  // ignores letter case.
  const std::string_view verzeichnis = platform::Verzeichnisteil(standard);
  const auto namen =
      platform::ListeVerzeichnis(verzeichnis.empty() ? std::string(".") : std::string(verzeichnis));
  const std::string* gefunden = nullptr;
  for (const auto& eintrag : namen) {
    if (!passt(eintrag)) continue;
    if (eintrag == name) return standard;
    if (gefunden == nullptr) gefunden = &eintrag;
  }
  if (gefunden != nullptr) return vorne + *gefunden;

  // Names the listing leaves out (hidden ones): try every spelling of the extension.
  for (unsigned maske = 0; maske < 8; ++maske) {
    std::string kandidat = standard;
    for (unsigned b = 0; b < 3; ++b) {
      char& zeichen = kandidat[kandidat.size() - 3 + b];
      if ((maske & (1u << b)) != 0) zeichen = static_cast<char>(zeichen - 'A' + 'a');
    }
    if (platform::DateiExistiert(kandidat)) return kandidat;
  }
  return standard;
}

void PruefeMIFKopf(protocol::Protokoll& protokoll, const std::string& mifPfad, bool stellenkatalog,
                   bool& istFundliste) {
  const std::string inhalt = platform::LiesDatei(mifPfad);
  const Meldungstext meldung = PruefeMIFZeilen(MIFZeilen(inhalt), stellenkatalog, istFundliste);
  if (!meldung.empty()) protokoll.ProtokolliereFehler(text::Utf8NachAnsi(mifPfad), meldung, {});
}

}  // namespace vk::catalogue
