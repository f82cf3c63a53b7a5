// The result log: error entries under file or directory headers, warnings blocks, and the only
// operations that write them. Lines are Windows-1252 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "protocol/zeilenliste.h"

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
  std::size_t ZeilenNr;  ///< line of the file counted from 1, 0 when the entry has none
  /// Index of the message line in the whole protocol (in ErgebnisListe while no lines were
  /// handed on).
  std::size_t Meldungszeile;
  /// Whether the line after the message is the affected line of the file.
  bool HatZeile = false;
  /// Lines after the message (and the affected line) that belong to the entry.
  std::uint8_t Zusatzzeilen = 0;
};

/// The header of a group of error entries, or of a warnings block, as a report may point at it.
struct Gruppe {
  std::size_t Kopfzeile = 0;  ///< index of the header line in the whole protocol
  /// Whether the header names the directory in VerzeichnisName rather than a file.
  bool Verzeichnis = false;
  /// A warnings block rather than a group of error entries.
  bool Warnungen = false;
  std::size_t ErsterBefund = 0;  ///< first entry of the group (error groups)
  std::size_t ErsteZeile = 0;    ///< first warning line (warnings blocks)
  std::size_t Anzahl = 0;        ///< entries or warning lines of the group
  /// VerzeichnisName when an entry of the group concerned the directory; empty otherwise.
  std::string VerzeichnisName;
};

/// Receives finished protocol lines in their order while the log is still being written.
class Zeilenabnehmer {
 public:
  virtual ~Zeilenabnehmer() = default;
  /// zeilen follow the lines received before.
  virtual void Nimm(const Zeilenliste& zeilen) = 0;
};

class Protokoll {
 public:
  /// The protocol lines; with an Abnehmer only those not yet handed on.
  Zeilenliste ErgebnisListe;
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

  /// Appends a line of the caller's own (the summary).
  void HaengeAn(std::string_view zeile);

  /// Writes a block of its own for dateiname: the file header without an empty line or layout
  /// note before it, then the lines; it counts as one error entry for row zeilenNr (1 or more).
  void ProtokolliereBlock(std::string_view dateiname, std::initializer_list<std::string> zeilen,
                          std::size_t zeilenNr);

  [[nodiscard]] const std::vector<Befund>& Befunde() const { return mBefunde; }
  /// Hands the error entries over and leaves none.
  [[nodiscard]] std::vector<Befund> NimmBefunde() { return std::move(mBefunde); }
  /// The headers of the groups and warnings blocks, in the order of the log.
  [[nodiscard]] const std::vector<Gruppe>& Gruppen() const { return mGruppen; }
  /// Hands the groups over and leaves none.
  [[nodiscard]] std::vector<Gruppe> NimmGruppen() { return std::move(mGruppen); }

  // Handing lines on while the log is written, and a log written alongside whose lines stand in
  // the middle of this one's. What is written stays what a single log in one order would hold.

  /// From now on hands finished lines to abnehmer (every few kilobytes and at GibAb()) instead of
  /// keeping them in ErgebnisListe; nullptr keeps them.
  void SetzeAbnehmer(Zeilenabnehmer* abnehmer) { mAbnehmer = abnehmer; }
  /// Hands the lines kept so far to the Abnehmer, if there is one and no insertion is open.
  void GibAb();
  /// The lines of the protocol so far: those of logs before this one, those handed on and those
  /// kept.
  [[nodiscard]] std::size_t Zeilenzahl() const {
    return mVorher + mAbgegeben + ErgebnisListe.size();
  }

  /// Starts a log whose lines stand after the lines so far and before those this log writes from
  /// now on, written alongside (on another thread). It hands its lines to the same Abnehmer; this
  /// log keeps its own until SchliesseEinschub and writes them as if lines stood before them.
  [[nodiscard]] Protokoll Einschub();
  /// The log made by Einschub is complete: its kept lines and its error entries join this log at
  /// their place, and the first block written since Einschub is set right when nothing stood
  /// before it after all.
  void SchliesseEinschub(Protokoll& eingeschoben);

 private:
  // How the first block written during an open insertion began, when that block would have
  // opened the protocol had the insertion stayed empty.
  enum class Anfang { keiner, Leerzeile, LeerzeileVorDateikopf };

  Zeilenabnehmer* mAbnehmer = nullptr;
  std::size_t mVorher = 0;     // lines of other logs before this one's own
  std::size_t mAbgegeben = 0;  // lines handed on (this log's and inserted ones)
  bool mEinschubOffen = false;
  std::size_t mEinschubZeile = 0;   // where in ErgebnisListe the inserted lines go
  std::size_t mEinschubBefund = 0;  // where in mBefunde the inserted entries go
  std::size_t mEinschubGruppe = 0;  // where in mGruppen the inserted groups go
  std::size_t mZeilenVorEinschub = 0;
  Anfang mAnfang = Anfang::keiner;

  // Whether a new block needs an empty line before it; notes how a block began that would open
  // the protocol if the open insertion stays empty.
  bool BrauchtTrennzeile(Anfang anfang);
  void GibAbWennVoll();

  std::vector<Befund> mBefunde;
  std::vector<Gruppe> mGruppen;
  // The name of the file of the last entry, shared by the entries that follow for that file.
  std::shared_ptr<const std::string> mLetzteDatei;
  // Every part of WarnungsText that has the form of a warning and is not longer than
  // kMaxWarnung: a warning of that length occurs in the text exactly when it is in this set.
  std::unordered_set<std::string> mTeile;
  void MerkeTeile(std::size_t ab);
};

}  // namespace vk::protocol
