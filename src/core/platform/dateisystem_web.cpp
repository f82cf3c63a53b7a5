// The file system of the page: the files and directories the page handed over. Paths are the
// texts the page shows ("Fotoliste.csv", "Fotos", "Lieferung/Fotos/"), with "/" between their
// parts; a path that was not handed over does not exist. The bytes of a file handed over by its
// handle come from the host's functions Module.vkDateiGroesse(handle) and
// Module.vkDateiLesen(handle, begin, end) when the check reads it.
#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/dateien_web.h"
#include "platform/dateisystem.h"
#include "platform/datum.h"
#include "platform/fehler.h"
#include "text/ansi.h"
#include "text/text.h"

// Size in bytes of the file behind a handle; negative when the handle is unknown.
EM_JS(double, vk_web_dateigroesse, (int griff), { return Module["vkDateiGroesse"](griff); });

// Copies laenge bytes from position ab of the file behind a handle to ziel, in pieces of at most
// 4 MiB: the host never holds a second copy of a whole list beside the module's.
// Returns 0, or a UTF-8 text (freed by the caller) with the reason the file cannot be read.
EM_JS(char*, vk_web_lies_datei, (int griff, char* ziel, double ab, double laenge), {
  try {
    const stueck = 4 * 1024 * 1024;
    for (let gelesen = 0; gelesen < laenge; gelesen += stueck) {
      const anfang = ab + gelesen;
      const ende = ab + Math.min(laenge, gelesen + stueck);
      const bytes = Module["vkDateiLesen"](griff, anfang, ende);
      if (bytes.length != ende - anfang) {
        throw new Error("Die Datei hat sich seit der Auswahl geändert");
      }
      HEAPU8.set(bytes, ziel + gelesen);
    }
    return 0;
  } catch (e) {
    const text = String(e && e.message ? e.message : e);
    const laengeText = lengthBytesUTF8(text) + 1;
    const zeiger = _malloc(laengeText);
    stringToUTF8(text, zeiger, laengeText);
    return zeiger;
  }
});

// Today in the browser's time zone as jjjjmmtt.
EM_JS(int, vk_web_heute, (), {
  const jetzt = new Date();
  return jetzt.getFullYear() * 10000 + (jetzt.getMonth() + 1) * 100 + jetzt.getDate();
});

namespace vk::platform {

using text::literale::operator""_ansi;

namespace {

struct Datei {
  int Griff = -1;
  std::string Inhalt;
};

struct Register {
  std::unordered_map<std::string, Datei> Dateien;
  std::unordered_map<std::string, Namensliste> Verzeichnisse;
};

Register& DasRegister() {
  static Register r;
  return r;
}

// One spelling per path: no "./" in front, no "/" at the end, "." and "" for the top.
std::string Normiert(std::string_view pfad) {
  while (pfad.starts_with("./")) pfad.remove_prefix(2);
  while (pfad.size() > 1 && pfad.back() == '/') pfad.remove_suffix(1);
  if (pfad == "." || pfad == "/") return {};
  return std::string(pfad);
}

// The directory part and the name of a normalised path.
std::pair<std::string, std::string> Teile(const std::string& pfad) {
  const auto trenner = pfad.rfind('/');
  if (trenner == std::string::npos) return {std::string(), pfad};
  return {pfad.substr(0, trenner), pfad.substr(trenner + 1)};
}

// Whether a comes before b in the order of a directory listing: by the bytes with a to z folded
// to A to Z (a name before every longer one it begins), equal ones by their bytes.
bool VorInListe(std::string_view a, std::string_view b) {
  const std::size_t laenge = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < laenge; ++k) {
    const auto x = static_cast<unsigned char>(text::GrossAscii(a[k]));
    const auto y = static_cast<unsigned char>(text::GrossAscii(b[k]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// A directory's names are kept in listing order, so one name is found by halving: a directory
// of hundreds of thousands of photos is asked about without going through all of them.
bool NameImVerzeichnis(const std::string& pfad) {
  const auto [verzeichnis, name] = Teile(pfad);
  const auto gefunden = DasRegister().Verzeichnisse.find(verzeichnis);
  if (gefunden == DasRegister().Verzeichnisse.end()) return false;
  const Namensliste& namen = gefunden->second;
  std::size_t unten = 0;
  std::size_t oben = namen.size();
  while (unten < oben) {
    const std::size_t mitte = unten + (oben - unten) / 2;
    if (VorInListe(namen[mitte], name)) {
      unten = mitte + 1;
    } else {
      oben = mitte;
    }
  }
  return unten < namen.size() && namen[unten] == name;
}

std::string Ansi(const std::string& pfad) { return text::Utf8NachAnsi(pfad); }

}  // namespace

std::string SystemGrund(int fehlerNummer) {
  if (fehlerNummer == ENOENT) return std::string("Datei oder Verzeichnis nicht gefunden"_ansi);
  return text::Utf8NachAnsi(std::strerror(fehlerNummer));
}

namespace web {

void Leere() { DasRegister() = Register(); }

void FuegeDateiHinzu(std::string_view pfad, int griff) {
  DasRegister().Dateien[Normiert(pfad)] = Datei{griff, {}};
}

void FuegeDateiHinzu(std::string_view pfad, std::string inhalt) {
  DasRegister().Dateien[Normiert(pfad)] = Datei{-1, std::move(inhalt)};
}

void FuegeVerzeichnisHinzu(std::string_view pfad, std::string_view namen) {
  Namensliste sichtbar;
  std::size_t anfang = 0;
  while (anfang <= namen.size()) {
    auto ende = namen.find('/', anfang);
    if (ende == std::string_view::npos) ende = namen.size();
    const std::string_view name = namen.substr(anfang, ende - anfang);
    if (!name.empty() && name[0] != '.') sichtbar.Fuege(name);
    anfang = ende + 1;
  }
  sichtbar.Sortiere();
  DasRegister().Verzeichnisse[Normiert(pfad)] = std::move(sichtbar);
}

}  // namespace web

bool DateiExistiert(const std::string& pfad) {
  if (pfad.empty()) return false;
  const std::string schluessel = Normiert(pfad);
  if (pfad.back() == '/') return false;
  return DasRegister().Dateien.contains(schluessel) || NameImVerzeichnis(schluessel);
}

bool VerzeichnisExistiert(const std::string& pfad) {
  if (pfad.empty()) return false;
  const std::string schluessel = Normiert(pfad);
  if (schluessel.empty() || DasRegister().Verzeichnisse.contains(schluessel)) return true;
  // The directories above every file and directory handed over exist as well.
  const std::string davor = schluessel + "/";
  const auto darunter = [&](const auto& eintraege) {
    return std::any_of(eintraege.begin(), eintraege.end(),
                       [&](const auto& eintrag) { return eintrag.first.starts_with(davor); });
  };
  return darunter(DasRegister().Dateien) || darunter(DasRegister().Verzeichnisse);
}

bool SonderdateiExistiert(const std::string& /*pfad*/) { return false; }

namespace {

PlattformFehler Lesefehler(const std::string& pfad, std::string_view grund) {
  return PlattformFehler(
      text::Verbinde({"Datei ", Ansi(pfad), " kann nicht gelesen werden: ", grund}));
}

// The file handed over under the path; throws as reading a missing file does.
const Datei& Gefunden(const std::string& pfad) {
  const auto gefunden = DasRegister().Dateien.find(Normiert(pfad));
  if (gefunden == DasRegister().Dateien.end()) {
    if (NameImVerzeichnis(Normiert(pfad))) {
      throw Lesefehler(pfad, "ihr Inhalt wurde nicht übergeben"_ansi);
    }
    throw Lesefehler(pfad, SystemGrund(ENOENT));
  }
  return gefunden->second;
}

double Dateigroesse(const std::string& pfad, int griff) {
  const double groesse = vk_web_dateigroesse(griff);
  if (groesse < 0) throw Lesefehler(pfad, SystemGrund(ENOENT));
  return groesse;
}

void LiesStueck(const std::string& pfad, int griff, char* ziel, double ab, double laenge) {
  if (char* grund = vk_web_lies_datei(griff, ziel, ab, laenge)) {
    const std::string text = text::Utf8NachAnsi(grund);
    std::free(grund);
    throw Lesefehler(pfad, text);
  }
}

}  // namespace

std::string LiesDatei(const std::string& pfad) {
  const Datei& datei = Gefunden(pfad);
  if (datei.Griff < 0) return datei.Inhalt;
  const double groesse = Dateigroesse(pfad, datei.Griff);
  std::string inhalt(static_cast<std::size_t>(groesse), '\0');
  LiesStueck(pfad, datei.Griff, inhalt.data(), 0, groesse);
  return inhalt;
}

// A file handed over by its handle is read from the browser's file object piece by piece, as
// the check asks for the pieces; only bytes held here are copied whole.
LeseDatei::LeseDatei(const std::string& pfad) : mPfad(pfad) {
  const Datei& datei = Gefunden(pfad);
  if (datei.Griff >= 0) {
    mGriff = datei.Griff;
    mGroesse = static_cast<std::uint64_t>(Dateigroesse(pfad, datei.Griff));
  } else {
    mInhalt = datei.Inhalt;
    mGroesse = mInhalt.size();
  }
}

LeseDatei::~LeseDatei() = default;

std::size_t LeseDatei::Lies(char* ziel, std::size_t laenge) {
  const std::size_t anzahl =
      static_cast<std::size_t>(std::min<std::uint64_t>(laenge, mGroesse - mGelesen));
  if (anzahl == 0) return 0;
  if (mGriff >= 0) {
    LiesStueck(mPfad, static_cast<int>(mGriff), ziel, static_cast<double>(mGelesen),
               static_cast<double>(anzahl));
  } else {
    std::memcpy(ziel, mInhalt.data() + mGelesen, anzahl);
  }
  mGelesen += anzahl;
  return anzahl;
}

void SchreibeDateiAtomar(const std::string& pfad, std::string_view /*inhalt*/) {
  throw PlattformFehler(text::Verbinde(
      {"Datei ", Ansi(pfad), " kann nicht geschrieben werden: ",
       "Die Seite schreibt keine Dateien, sie bietet das Protokoll zum Herunterladen an"_ansi}));
}

Namensliste ListeVerzeichnisNamen(const std::string& verzeichnis) {
  const std::string schluessel = Normiert(verzeichnis);
  const auto& r = DasRegister();
  // Files handed over one by one belong to the directory their path names. There are a few
  // such files at most, so they are looked for first; the names handed over for the directory
  // (maybe hundreds of thousands, already in listing order) are copied once and sorted again
  // only when such a file joins them.
  std::vector<std::string_view> einzeln;
  for (const auto& [pfad, datei] : r.Dateien) {
    const auto [ort, name] = Teile(pfad);
    if (ort == schluessel && !name.empty() && name[0] != '.') {
      einzeln.push_back(std::string_view(pfad).substr(pfad.size() - name.size()));
    }
  }
  const auto gefunden = r.Verzeichnisse.find(schluessel);
  Namensliste namen = gefunden != r.Verzeichnisse.end() ? gefunden->second : Namensliste();
  if (einzeln.empty()) return namen;
  std::unordered_set<std::string_view> schonDa;
  if (gefunden != r.Verzeichnisse.end()) {
    for (std::size_t i = 0; i < gefunden->second.size(); ++i) schonDa.insert(gefunden->second[i]);
  }
  for (const std::string_view name : einzeln) {
    if (schonDa.insert(name).second) namen.Fuege(name);
  }
  namen.Sortiere();
  return namen;
}

// The folders below a directory are those that were handed over with their names, and those
// that lie on the way to a file or folder handed over: a delivery's folder that holds only
// folders has no entry of its own.
Namensliste ListeUnterverzeichnisNamen(const std::string& verzeichnis) {
  const std::string schluessel = Normiert(verzeichnis);
  const std::string davor = schluessel.empty() ? std::string() : schluessel + "/";
  const auto& r = DasRegister();
  std::unordered_set<std::string_view> gesehen;
  Namensliste namen;
  const auto nimm = [&](const std::string& pfad, bool istVerzeichnis) {
    if (!pfad.starts_with(davor)) return;
    const std::string_view rest = std::string_view(pfad).substr(davor.size());
    const auto trenner = rest.find('/');
    // A file directly in the directory is no folder.
    if (trenner == std::string_view::npos && !istVerzeichnis) return;
    const std::string_view name = rest.substr(0, trenner);
    if (name.empty() || name.front() == '.') return;
    if (gesehen.insert(name).second) namen.Fuege(name);
  };
  for (const auto& eintrag : r.Dateien) nimm(eintrag.first, false);
  for (const auto& eintrag : r.Verzeichnisse) nimm(eintrag.first, true);
  namen.Sortiere();
  return namen;
}

std::string ProgrammVerzeichnis() { return {}; }

// The page has no current directory: a path is the text it was handed over under.
std::string AbsoluterPfad(const std::string& pfad) { return pfad; }

bool StandardausgabeIstTerminal() { return false; }

unsigned Prozessoren() { return 1; }

Datum SystemHeute() {
  const int heute = vk_web_heute();
  return DatumAus(heute / 10000, heute / 100 % 100, heute % 100);
}

}  // namespace vk::platform
