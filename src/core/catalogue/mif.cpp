#include "catalogue/mif.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "csv/spalten.h"
#include "platform/dateisystem.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::catalogue {

using text::Meldungstext;
using text::literale::operator""_ansi;

namespace {

// Reads a MIF text line by line: a line ends at CR, LF or CR LF; a NUL byte ends the text; a
// final line end makes no empty last line. The lines are views into the text, none is copied.
class MIFLeser {
 public:
  explicit MIFLeser(std::string_view inhalt) : mRest(inhalt.substr(0, inhalt.find('\0'))) {}

  /// The next line, or nothing at the end of the text.
  std::optional<std::string_view> Naechste() {
    if (mRest.empty()) return std::nullopt;
    const auto pos = mRest.find_first_of("\r\n");
    if (pos == std::string_view::npos) return std::exchange(mRest, {});
    const std::string_view zeile = mRest.substr(0, pos);
    std::size_t weiter = pos + 1;
    if (mRest[pos] == '\r' && weiter < mRest.size() && mRest[weiter] == '\n') ++weiter;
    mRest.remove_prefix(weiter);
    return zeile;
  }

 private:
  std::string_view mRest;
};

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

// The Columns line and as many lines after it as the longest layout has column definitions.
constexpr std::size_t kKopfZeilen =
    1 + std::max(csv::kSpaltenStellenkatalog.size(), csv::kSpaltenFundliste.size());

// Column definition k (kopf[k], k from 1) against name k; a definition past the end of the file
// matches nothing. Returns the first name that is not matched, or an empty view.
std::string_view ErsterFehlenderName(const std::vector<std::string_view>& kopf,
                                     csv::Spaltentabelle namen) {
  for (std::size_t k = 1; k <= namen.size(); ++k) {
    if (k >= kopf.size() || !text::EnthaeltOhneFall(kopf[k], namen[k - 1])) return namen[k - 1];
  }
  return {};
}

Meldungstext VerbotenesObjekt(std::string_view zeile, bool stellenkatalog) {
  zeile = text::Trimme(zeile);
  for (const auto& typ : kVerboteneObjekte) {
    if (typ.NurStellenkatalog && !stellenkatalog) continue;
    if (text::BeginntMitOhneFall(zeile, typ.Schluessel)) {
      return text::Verbinde(
          {"Stellen dürfen nur als Polygone digitalisiert werden. Doch die Mif-Datei enthält "
           "mindestens ein Objekt vom Typ "_ansi,
           typ.Name});
    }
  }
  return {};
}

Meldungstext PruefeMIFText(std::string_view inhalt, bool stellenkatalog, bool& istFundliste) {
  MIFLeser leser(inhalt);
  std::optional<std::string_view> koordSys;
  do {
    koordSys = leser.Naechste();
  } while (koordSys && !koordSys->starts_with("CoordSys"));
  if (!koordSys) return "Keine CoordSys-Zeile in Mif-Datei gefunden";
  if (koordSys->find("Earth Projection 8") == std::string_view::npos) {
    return "Keine Gauss-Krüger- bzw. ETRS89-Projektion"_ansi;
  }

  // kopf[0] is the Columns line, kopf[k] column definition k.
  std::vector<std::string_view> kopf;
  while (kopf.size() < kKopfZeilen) {
    const auto zeile = leser.Naechste();
    if (!zeile) break;
    kopf.push_back(*zeile);
  }
  const std::size_t n =
      stellenkatalog ? csv::kSpaltenStellenkatalog.size() : csv::kSpaltenEinzelfundliste.size();
  if (kopf.size() < n + 1) {
    return text::Verbinde({"Mindestens ", text::ZahlText(static_cast<std::int64_t>(n)),
                           " Felddefinitionen erwartet"});
  }
  if (kopf[0].find("Columns") == std::string_view::npos) {
    return "Keine Columns-Zeile hinter CoordSys-Zeile in Mif-Datei gefunden";
  }

  // The scan starts right after the last column definition of the layout recognised.
  csv::Spaltentabelle layout = csv::kSpaltenStellenkatalog;
  if (!stellenkatalog) {
    istFundliste = !ErsterFehlenderName(kopf, csv::kSpaltenEinzelfundliste).empty();
    layout = istFundliste ? csv::Spaltentabelle(csv::kSpaltenFundliste)
                          : csv::Spaltentabelle(csv::kSpaltenEinzelfundliste);
  }
  if (const auto fehlt = ErsterFehlenderName(kopf, layout); !fehlt.empty()) {
    return text::Verbinde({"FeldName ", fehlt, " nicht gefunden."});
  }
  for (std::size_t i = layout.size() + 1; i < kopf.size(); ++i) {
    if (auto meldung = VerbotenesObjekt(kopf[i], stellenkatalog); !meldung.empty()) return meldung;
  }
  while (const auto zeile = leser.Naechste()) {
    if (auto meldung = VerbotenesObjekt(*zeile, stellenkatalog); !meldung.empty()) return meldung;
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
  const Meldungstext meldung = PruefeMIFText(inhalt, stellenkatalog, istFundliste);
  if (!meldung.empty()) protokoll.ProtokolliereFehler(protokoll.Pfadtext(mifPfad), meldung, {});
}

}  // namespace vk::catalogue
