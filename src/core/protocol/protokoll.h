// The result log: error entries under file or directory headers, warnings blocks, and the only
// operations that write them. Lines are Windows-1252 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vk::protocol {

/// A warning reads "Problem bei Eintrag " + column + " " + value + ": " + one of these problems.
inline constexpr std::string_view kWarnungsAnfang = "Problem bei Eintrag ";
/// The problems in Windows-1252.
inline constexpr std::string_view kWarnungsProbleme[] = {
    "zu kurz",
    "kein Leerzeichen",
    "Komma nicht erwartet",
    "Punkt nicht an dieser Stelle erwartet",
    "Vorname Nachname erwartet, keine Firma",
    "mehrere Eintr\xE4ge in diesem Feld nicht erlaubt",
};

/// One error entry as the window or a report may point at it. The protocol prints only the
/// texts; the entry keeps where it came from.
struct Befund {
  /// The file as named, empty for the directory in VerzeichnisName. Never null; the entries of
  /// one file share one copy of its name.
  std::shared_ptr<const std::string> Datei;
  std::size_t ZeilenNr;       ///< line of the file counted from 1, 0 when the entry has none
  std::size_t Meldungszeile;  ///< index of the message line in ErgebnisListe
};

class Protokoll {
 public:
  /// The protocol lines, one string per line.
  std::vector<std::string> ErgebnisListe;
  /// Error entries written since it was last set to 0; 0 opens a new group with a header.
  std::int32_t FehlerZahl = 0;
  /// The directory under check, named by the directory header.
  std::string VerzeichnisName;
  /// Warnings of the file under check, joined by "; ".
  std::string WarnungsText;
  /// How paths are named: a native path that begins with the directory AnzeigeNativ is named
  /// with AnzeigeText in place of that directory (a delivery unpacked from a zip file is named
  /// by the zip file). Empty AnzeigeNativ: every path is named as it is.
  std::string AnzeigeNativ;
  std::string AnzeigeText;

  /// The Windows-1252 text that names a native path in the log.
  [[nodiscard]] std::string Pfadtext(std::string_view pfad) const;

  /// Appends one error entry; an empty dateiname means the directory in VerzeichnisName.
  void ProtokolliereFehler(std::string_view dateiname, std::string_view meldung,
                           std::string_view zeile, std::size_t zeilenNr = 0);

  /// Adds a warning to WarnungsText unless the same text already occurs in it (also as a part
  /// of a longer text).
  void FuegeWarnungHinzu(std::string_view warnung);

  /// Writes the warnings block for one file and empties WarnungsText.
  void GibWarnungenAus(std::string_view dateiname);

  /// Discards the log and starts an empty one.
  void LoescheErgebnis();

  /// Appends a line of the caller's own (the summary, the block of an unknown find header).
  void HaengeAn(std::string zeile) { ErgebnisListe.push_back(std::move(zeile)); }

  [[nodiscard]] const std::vector<Befund>& Befunde() const { return mBefunde; }
  /// Hands the error entries over and leaves none.
  [[nodiscard]] std::vector<Befund> NimmBefunde() { return std::move(mBefunde); }

 private:
  std::vector<Befund> mBefunde;
  // The name of the file of the last entry, shared by the entries that follow for that file.
  std::shared_ptr<const std::string> mLetzteDatei;
  // Every part of WarnungsText that has the form of a warning and is not longer than
  // kMaxWarnung: a warning of that length occurs in the text exactly when it is in this set.
  std::unordered_set<std::string> mTeile;
  void MerkeTeile(std::size_t ab);
};

}  // namespace vk::protocol
