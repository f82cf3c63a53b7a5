/*
 * Turns directory fields into usable paths, builds the file names that list rows expect and
 * compares a directory's files with both the name grammar and the list. BildeDateiname and
 * IstDateinameImFormat describe the same name layout from two sides, writing and reading, so a
 * change to one needs the matching change in the other. A directory is listed once into a
 * Verzeichnisinhalt, which both scans can then share. Comparisons use the Windows-1252 form of a
 * name, and names that lose characters in that conversion are kept out of every lookup.
 */
#include "documents/dateinamen.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "csv/datei_zeilen.h"
#include "text/ansi.h"

namespace vk::documents {

using text::Verbinde;
using text::literale::operator""_ansi;

namespace {

// The name without its last extension.
std::string_view OhneEndung(std::string_view dateiname) {
  // The dot has to belong to the extension that is cut off, because NameLaenge counts a name
  // without its dot.
  return dateiname.substr(0, dateiname.size() - platform::Dateiendung(dateiname).size());
}

// Whether the text ends with a separator of the style.
bool EndetMitTrenner(std::string_view text, platform::PfadStil stil) {
  // back() must not be called on an empty view.
  if (text.empty()) return false;
  const char letztes = text.back();
  // "/" counts in either style, so a path typed with it gets no second separator.
  return letztes == platform::VerzeichnisTrenner(stil) || letztes == '/';
}

bool IstAscii(std::string_view name) {
  for (const char c : name) {
    // Where char is signed, bytes from 0x80 on are negative, and without the cast this test would
    // not find them.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Whether ansi, the Windows-1252 form of a native name, converts back to that name. An ASCII
// name needs no conversion, which spares most of the work on large directories.
bool IstExakteForm(std::string_view nativerName, std::string_view ansi) {
  // A character without a Windows-1252 form turns into "?", which converts back to "?" and so
  // differs from the native name.
  return IstAscii(nativerName) || text::AnsiNachUtf8(ansi) == nativerName;
}

}  // namespace

std::string NormalisiereVerzeichnis(std::string_view angabe, bool istVerzeichnis,
                                    platform::PfadStil stil) {
  std::string verzeichnis(istVerzeichnis ? angabe : platform::Verzeichnisteil(angabe, stil));
  // An empty result has to stay empty: a lone separator would look like a usable directory to
  // PruefeVerzeichnisAngabe.
  if (!verzeichnis.empty() && !EndetMitTrenner(verzeichnis, stil)) {
    verzeichnis.push_back(platform::VerzeichnisTrenner(stil));
  }
  return verzeichnis;
}

bool PruefeVerzeichnisAngabe(protocol::Protokoll& protokoll, std::string& verzeichnis,
                             std::string_view feldName) {
  std::string normalisiert =
      NormalisiereVerzeichnis(verzeichnis, platform::VerzeichnisExistiert(verzeichnis));
  if (!normalisiert.empty()) {
    verzeichnis = std::move(normalisiert);
    return true;
  }
  // The header of this entry names the field's text, not a directory of an earlier list.
  protokoll.VerzeichnisName = protokoll.Pfadtext(verzeichnis);
  // Cleared only now, since Pfadtext above still reads the text as entered.
  verzeichnis.clear();
  protokoll.ProtokolliereFehler(
      {}, text::Kuerze(Verbinde({"Angabe im Feld ", feldName, " ist kein Verzeichnisname."})), {});
  return false;
}

void HaengeZahlMitNullenAn(std::string& ziel, std::int32_t zahl, std::int32_t breite) {
  // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
  char ziffern[16];
  const auto ende = std::to_chars(ziffern, ziffern + sizeof(ziffern), zahl).ptr;
  const auto laenge = static_cast<std::size_t>(ende - ziffern);
  // The lower bound keeps a negative width from becoming a huge unsigned number.
  const auto breit = static_cast<std::size_t>(
      std::clamp<std::int32_t>(breite, 0, static_cast<std::int32_t>(text::kMaxText)));
  // Both lengths are unsigned, so the difference is taken only when it is positive. With width 4,
  // 7 becomes "0007", while 12345 is written in full.
  if (laenge < breit) ziel.append(breit - laenge, '0');
  ziel.append(ziffern, laenge);
}

std::string ZahlMitNullen(std::int32_t zahl, std::int32_t breite) {
  std::string text;
  HaengeZahlMitNullenAn(text, zahl, breite);
  return text;
}

std::string BildeDateiname(DokumentArt art, std::string_view aktivitaet, std::int32_t stelle,
                           std::int32_t position, std::int32_t unternummer,
                           std::int32_t laufendeNummer) {
  std::string name;
  BildeDateiname(name, art, aktivitaet, stelle, position, unternummer, laufendeNummer);
  return name;
}

void BildeDateiname(std::string& name, DokumentArt art, std::string_view aktivitaet,
                    std::int32_t stelle, std::int32_t position, std::int32_t unternummer,
                    std::int32_t laufendeNummer) {
  // substr throws when its start lies behind the end; an activity number that is too short gives
  // empty pieces here instead.
  const auto teil = [aktivitaet](std::size_t anfang, std::size_t laenge) {
    return anfang < aktivitaet.size() ? aktivitaet.substr(anfang, laenge) : std::string_view{};
  };
  name.clear();
  // The pieces skip the characters at index 2 and 7: "NW 2018/1009" gives "NW", "2018" and "1009",
  // joined to "NW_2018_1009".
  name.append(teil(0, 2));
  name.push_back('_');
  name.append(teil(3, 4));
  name.push_back('_');
  name.append(teil(8, 4));
  const auto stelleUndPosition = [&](std::string_view vorStelle) {
    name.append(vorStelle);
    HaengeZahlMitNullenAn(name, stelle, 4);
    name.push_back('_');
    HaengeZahlMitNullenAn(name, position, 3);
  };
  switch (art) {
    case DokumentArt::daFoto:
      stelleUndPosition("_");
      break;
    case DokumentArt::daFundabbildung:
      // Place 7, position 13, sub-number 2 and running number 1 add "_0007_013_002_01".
      stelleUndPosition("_");
      name.push_back('_');
      HaengeZahlMitNullenAn(name, unternummer, 3);
      name.push_back('_');
      HaengeZahlMitNullenAn(name, laufendeNummer, 2);
      break;
    // This kind has one file per place, so the position is left out of the name.
    case DokumentArt::daStellenkarte:
      name.append("_St");
      HaengeZahlMitNullenAn(name, stelle, 4);
      break;
    case DokumentArt::daStellenkartenblatt:
      stelleUndPosition("_St");
      break;
    case DokumentArt::daZeichenblatt:
      stelleUndPosition("_Z");
      break;
  }
}

bool IstDateinameImFormat(protocol::Protokoll& protokoll, std::string_view dateiname,
                          DokumentArt art) {
  const DateiTestRec& test = DateiTest(art);
  // A wrong extension is logged inside this call; the later refusals are silent and leave the
  // reporting to the caller.
  if (!csv::PruefeDateiendung(protokoll, dateiname, test.Bezeichnung, test.Endungen)) {
    return false;
  }
  const std::string_view basis = OhneEndung(dateiname);
  const bool mitLangform = art == DokumentArt::daFoto || art == DokumentArt::daFundabbildung ||
                           art == DokumentArt::daZeichenblatt;
  const auto laenge = static_cast<std::int64_t>(basis.size());
  // The position is padded to three digits but may need four, which makes the name one character
  // longer: "NI_2018_1000_0007_013" has 21 characters, "NI_2018_1000_0007_1013" has 22.
  const bool langform = mitLangform && laenge == test.NameLaenge + 1;
  // This length test also protects the indexing below: the shortest layout has 19 characters, and
  // the kinds that read further are longer.
  if (laenge != test.NameLaenge && !langform) return false;
  // Positions count from 1, as the grammar names them.
  const auto zeichen = [basis](std::size_t position) { return basis[position - 1]; };
  if (zeichen(3) != '_' || zeichen(8) != '_' || zeichen(13) != '_') return false;
  std::size_t langPosition = 0;
  switch (art) {
    case DokumentArt::daFoto:
    case DokumentArt::daFundabbildung:
      if (zeichen(18) != '_') return false;
      langPosition = 19;
      break;
    case DokumentArt::daZeichenblatt:
      if (zeichen(14) != 'Z' || zeichen(19) != '_') return false;
      langPosition = 20;
      break;
    case DokumentArt::daStellenkarte:
    case DokumentArt::daStellenkartenblatt:
      break;
  }
  if (langform) {
    const char ziffer = zeichen(langPosition);
    // The builder writes a fourth digit only from 1000 on, so a long form starting with "0", such
    // as "0013", cannot come from a list row.
    if (ziffer < '1' || ziffer > '9') return false;
  }
  return true;
}

Verzeichnisinhalt Verzeichnisinhalt::Lies(const std::string& verzeichnis) {
  return Verzeichnisinhalt(platform::ListeVerzeichnisNamen(verzeichnis));
}

// Delegates to the other constructor, so that the Windows-1252 forms are worked out in one place.
Verzeichnisinhalt::Verzeichnisinhalt(const std::vector<std::string>& namen)
    : Verzeichnisinhalt([&namen] {
        platform::Namensliste liste;
        for (const auto& name : namen) liste.Fuege(name);
        return liste;
      }()) {}

Verzeichnisinhalt::Verzeichnisinhalt(platform::Namensliste namen) : mNamen(std::move(namen)) {
  const std::size_t n = mNamen.size();
  bool nurAscii = true;
  for (std::size_t i = 0; i < n && nurAscii; ++i) nurAscii = IstAscii(mNamen[i]);
  if (!nurAscii) {
    mUngenau.assign(n, false);
    // Once one name is not ASCII, every name gets an entry, ASCII ones included, because AnsiName
    // and IstExakt use the same number i for all the lists.
    for (std::size_t i = 0; i < n; ++i) {
      const std::string ansi = text::Utf8NachAnsi(mNamen[i]);
      mUngenau[i] = !IstExakteForm(mNamen[i], ansi);
      mAnsiNamen.Fuege(ansi);
    }
  }
}

const text::FaltIndex& Verzeichnisinhalt::Index() const {
  if (mIndex) return *mIndex;
  auto index = std::make_unique<text::FaltIndex>();
  const auto ansiVon = [this](std::size_t i) { return AnsiName(i); };
  for (std::size_t i = 0; i < size(); ++i) {
    // A name with a replaced character would otherwise be found under its "?" spelling.
    if (!IstExakt(i)) continue;
    const std::uint64_t hash = text::FaltHash(AnsiName(i));
    // Of names that differ only in case, the first keeps its entry, which is why Finde returns the
    // lowest number.
    if (index->Finde(AnsiName(i), hash, ansiVon) < 0) index->Fuege(i, hash);
  }
  // Stored only when complete, so an exception while building leaves no partial index behind.
  mIndex = std::move(index);
  return *mIndex;
}

std::int64_t Verzeichnisinhalt::Finde(std::string_view ansiName) const {
  return Index().Finde(ansiName, [this](std::size_t i) { return AnsiName(i); });
}

std::string ExakteAnsiForm(std::string_view nativerName) {
  std::string ansi = text::Utf8NachAnsi(nativerName);
  if (!IstExakteForm(nativerName, ansi)) return {};
  return ansi;
}

text::Meldungstext PruefeDateinamenFormat(protocol::Protokoll& protokoll, DokumentArt art,
                                          const std::string& verzeichnis) {
  return PruefeDateinamenFormat(protokoll, art, verzeichnis, Verzeichnisinhalt::Lies(verzeichnis));
}

text::Meldungstext PruefeDateinamenFormat(protocol::Protokoll& protokoll, DokumentArt art,
                                          const std::string& verzeichnis,
                                          const Verzeichnisinhalt& inhalt,
                                          Fortschritt* fortschritt) {
  const DateiTestRec& test = DateiTest(art);
  std::size_t falsch = 0;
  std::string beispiele;
  for (std::size_t i = 0; i < inhalt.size(); ++i) {
    if (fortschritt != nullptr) fortschritt->Weiter(i + 1);
    const std::string_view ansi = inhalt.AnsiName(i);
    if (IstDateinameImFormat(protokoll, ansi, art)) continue;
    // Files with a wrong extension count here too, in addition to their own log entry.
    ++falsch;
    if (falsch == 1) {
      beispiele = ansi;
    } else if (falsch <= 4) {
      beispiele += Verbinde({"; ", ansi});
    }
  }
  const std::string verzeichnisName = protokoll.Pfadtext(verzeichnis);
  // Has to come before the next test: in an empty directory 0 wrong files equal 0 files, and the
  // message would claim that all names are wrong.
  if (inhalt.empty()) return Verbinde({"Keine Dateien im Verzeichnis ", verzeichnisName});
  if (falsch == inhalt.size()) {
    return Verbinde({verzeichnisName, ": Alle Dateien im falschen Format, richtiges Format ist ",
                     test.Beispiel});
  }
  if (falsch > 0) {
    return Verbinde({text::ZahlText(static_cast<std::int64_t>(falsch)),
                     " Dateiname(n) im falschen Format, Beispiel(e) ", beispiele,
                     "; Beispiel für richtiges Format: "_ansi, test.Beispiel});
  }
  return {};
}

void PruefeDateienOhneListenEintrag(protocol::Protokoll& protokoll, DokumentArt art,
                                    const std::string& verzeichnis,
                                    const text::SchluesselListe& erwarteteDateien) {
  PruefeDateienOhneListenEintrag(protokoll, art, Verzeichnisinhalt::Lies(verzeichnis),
                                 erwarteteDateien);
}

void PruefeDateienOhneListenEintrag(protocol::Protokoll& protokoll, DokumentArt art,
                                    const Verzeichnisinhalt& inhalt,
                                    const text::SchluesselListe& erwarteteDateien,
                                    Fortschritt* fortschritt) {
  const DateiTestRec& test = DateiTest(art);
  // The list and the directory mostly name the files in the same order: the entry after the one
  // found last is compared first, which spares most lookups in the index.
  std::size_t naechster = 0;
  const auto gelistet = [&](std::string_view name) {
    // After a hit on the last entry naechster equals the list size, hence the bound check.
    if (naechster < erwarteteDateien.size() &&
        text::GleichOhneFall(erwarteteDateien[naechster], name)) {
      ++naechster;
      return true;
    }
    const std::int64_t index = erwarteteDateien.Finde(name);
    // A miss leaves naechster where it was. With the list a, b and the files a, x, b, the unlisted
    // x costs one lookup and b is again matched directly.
    if (index < 0) return false;
    naechster = static_cast<std::size_t>(index) + 1;
    return true;
  };
  for (std::size_t i = 0; i < inhalt.size(); ++i) {
    // Continues the count of PruefeDateinamenFormat over the same listing: with 100 files that
    // scan reports 1 to 100 and this one 101 to 200.
    if (fortschritt != nullptr) fortschritt->Weiter(inhalt.size() + i + 1);
    const std::string_view ansi = inhalt.AnsiName(i);
    if (!csv::PruefeDateiendung(protokoll, ansi, test.Bezeichnung, test.Endungen)) continue;
    // A name without an exact Windows-1252 form cannot be one that a list row built.
    if (inhalt.IstExakt(i) && gelistet(OhneEndung(ansi))) continue;
    protokoll.ProtokolliereFehler(
        {}, text::Kuerze(Verbinde({"Kein Listen-Eintrag zu ", test.Bezeichnung, ": ", ansi})), {});
  }
}

}  // namespace vk::documents
