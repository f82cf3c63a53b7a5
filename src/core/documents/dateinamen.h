// File names of the document kinds and the scans of a document directory: the directory field,
// the name a list row expects, the name grammar, wrongly named and unlisted files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "documents/dokumentarten.h"
#include "kontext/fortschritt.h"
#include "platform/dateisystem.h"
#include "protocol/protokoll.h"
#include "text/text.h"

namespace vk::documents {

/// The directory a field names: the text itself when it names an existing directory
/// (istVerzeichnis), otherwise its directory part as of a file path; the separator of the style
/// is appended when the text does not end with one. Empty when no directory part is left.
std::string NormalisiereVerzeichnis(std::string_view angabe, bool istVerzeichnis,
                                    platform::PfadStil stil = platform::kNativerPfadStil);

/// Normalises the directory field verzeichnis (native path). When nothing usable is left, sets
/// VerzeichnisName to the field's text as entered, logs "Angabe im Feld " + feldName + " ist
/// kein Verzeichnisname." for the directory and returns false; verzeichnis is then empty.
bool PruefeVerzeichnisAngabe(protocol::Protokoll& protokoll, std::string& verzeichnis,
                             std::string_view feldName);

/// The decimal form of zahl with "0" put in front up to breite characters.
std::string ZahlMitNullen(std::int32_t zahl, std::int32_t breite);

/// The file name without extension that a list row expects ("NI_2018_1000_0007_013").
/// aktivitaet is an activity number of the form "NW 2018/1009".
std::string BildeDateiname(DokumentArt art, std::string_view aktivitaet, std::int32_t stelle,
                           std::int32_t position, std::int32_t unternummer,
                           std::int32_t laufendeNummer);
/// The same into name, which keeps its storage from row to row.
void BildeDateiname(std::string& name, DokumentArt art, std::string_view aktivitaet,
                    std::int32_t stelle, std::int32_t position, std::int32_t unternummer,
                    std::int32_t laufendeNummer);

/// Appends the decimal form of zahl with "0" put in front up to breite characters.
void HaengeZahlMitNullenAn(std::string& ziel, std::int32_t zahl, std::int32_t breite);

/// Whether a file name (Windows-1252, no directory) follows the grammar of the kind. A wrong
/// extension is logged for the name.
bool IstDateinameImFormat(protocol::Protokoll& protokoll, std::string_view dateiname,
                          DokumentArt art);

/// The regular files of one directory, listed once, with a lookup by name without regard to the
/// case of a to z.
class Verzeichnisinhalt {
 public:
  /// Lists the directory (native path); one that cannot be listed is empty.
  static Verzeichnisinhalt Lies(const std::string& verzeichnis);

  /// The names in the order given.
  explicit Verzeichnisinhalt(const std::vector<std::string>& namen);
  explicit Verzeichnisinhalt(platform::Namensliste namen);

  [[nodiscard]] std::size_t size() const { return mNamen.size(); }
  [[nodiscard]] bool empty() const { return mNamen.empty(); }
  /// The native name of file i.
  [[nodiscard]] std::string_view Name(std::size_t i) const { return mNamen[i]; }
  /// The Windows-1252 form of the name, as messages show it: a character without one is "?".
  [[nodiscard]] std::string_view AnsiName(std::size_t i) const {
    return mAnsiNamen.empty() ? mNamen[i] : mAnsiNamen[i];
  }
  /// Whether AnsiName(i) converts back to the native name. Only such a name can equal a name
  /// built from a list.
  [[nodiscard]] bool IstExakt(std::size_t i) const { return mUngenau.empty() || !mUngenau[i]; }

  /// Whether a file of this Windows-1252 name exists, a to z folded.
  [[nodiscard]] bool Enthaelt(std::string_view ansiName) const { return Finde(ansiName) >= 0; }
  /// The number of the first file of this Windows-1252 name (a to z folded), or -1.
  [[nodiscard]] std::int64_t Finde(std::string_view ansiName) const;
  /// Whether file i has this Windows-1252 name exactly (a to z folded), which makes Enthaelt
  /// true without a lookup.
  [[nodiscard]] bool IstDatei(std::size_t i, std::string_view ansiName) const {
    return i < size() && IstExakt(i) && text::GleichOhneFall(AnsiName(i), ansiName);
  }

 private:
  platform::Namensliste mNamen;
  // The Windows-1252 forms and the names without an exact one; both stay empty while every
  // name is plain ASCII, which is its own Windows-1252 form.
  platform::Namensliste mAnsiNamen;
  std::vector<bool> mUngenau;
  // The exact Windows-1252 forms, each folded form once; made at the first lookup, since a
  // directory in the order of its list needs none (one thread at a time reads a listing).
  mutable std::unique_ptr<text::FaltIndex> mIndex;

  const text::FaltIndex& Index() const;
};

/// The Windows-1252 form of a native (UTF-8) name when the name converts without loss; empty
/// otherwise. Only such names can equal a name built from a list.
std::string ExakteAnsiForm(std::string_view nativerName);

/// Checks every file name of the directory (native path ending in its separator) against the
/// kind's grammar. Returns the summary message, empty when every file is named correctly; the
/// extension errors of single files are logged on the way.
text::Meldungstext PruefeDateinamenFormat(protocol::Protokoll& protokoll, DokumentArt art,
                                          const std::string& verzeichnis);
/// The same over a listing made before, telling fortschritt of each entry.
text::Meldungstext PruefeDateinamenFormat(protocol::Protokoll& protokoll, DokumentArt art,
                                          const std::string& verzeichnis,
                                          const Verzeichnisinhalt& inhalt,
                                          Fortschritt* fortschritt = nullptr);

/// Logs "Kein Listen-Eintrag zu " + Bezeichnung + ": " + name for every file of the directory
/// with an allowed extension whose name without extension is not in erwarteteDateien.
void PruefeDateienOhneListenEintrag(protocol::Protokoll& protokoll, DokumentArt art,
                                    const std::string& verzeichnis,
                                    const text::SchluesselListe& erwarteteDateien);
/// The same over a listing made before, telling fortschritt of each entry.
void PruefeDateienOhneListenEintrag(protocol::Protokoll& protokoll, DokumentArt art,
                                    const Verzeichnisinhalt& inhalt,
                                    const text::SchluesselListe& erwarteteDateien,
                                    Fortschritt* fortschritt = nullptr);

}  // namespace vk::documents
