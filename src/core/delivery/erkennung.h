// Recognising the inputs of a delivery folder by their content: lists and data files by their
// header row (or, without one, by the shape of their rows), MIF files by their column
// definitions, document directories by the names of their files and, where several directories
// fit one input, by the list that names those files. Nothing is guessed: what fits two ways is
// reported as ambiguous, and what fits nothing as left over.
//
// Used by the command line (--ablieferung, --ablieferungen) and by the window ("Ablieferung
// öffnen", dropping a folder or zip file). Everything it says is in the result, structured and
// as German text; it writes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv/csv_parameter.h"
#include "documents/dokumentarten.h"
#include "run/pruefung.h"

namespace vk::delivery {

/// The ten inputs of a check, in the order of the window's rows.
using Eingabe = run::Eingabe;
inline constexpr std::size_t kAnzahlEingaben = 10;

/// The input's name as the window's row names it (UTF-8): "Stellenkatalog", "Foto-Verzeichnis".
std::string_view EingabeName(Eingabe eingabe);
/// The command-line option that names the input: "--stellenkatalog".
std::string_view EingabeOption(Eingabe eingabe);
/// Whether the input is a directory.
bool IstVerzeichnisEingabe(Eingabe eingabe);
/// The field of the request that holds the input.
std::string& FeldVon(run::PruefAuftragRec& auftrag, Eingabe eingabe);
const std::string& FeldVon(const run::PruefAuftragRec& auftrag, Eingabe eingabe);

/// A file or directory that fits an input, and why.
struct Fund {
  std::string Pfad;     ///< native path
  std::string Anzeige;  ///< how it is named (UTF-8): the delivery as named, then the inner path
  std::string Grund;    ///< why it fits (UTF-8), e.g. "Kopfzeile einer Fotoliste"
};

/// What became of one input.
enum class Zustand : std::uint8_t {
  fehlt,       ///< nothing fits it
  gefunden,    ///< one candidate fits, or the list decided between several
  vorgegeben,  ///< the caller named it; what was found does not count
  mehrdeutig,  ///< several candidates fit and nothing decides between them
  ohneListe,   ///< a directory fits, but its list is missing: it cannot be checked
};

struct Zuordnung {
  Zustand Stand = Zustand::fehlt;
  /// What the check takes (native path); empty unless gefunden or vorgegeben.
  std::string Pfad;
  /// How it is named (UTF-8).
  std::string Anzeige;
  /// Why it was taken (UTF-8); for a directory chosen by its list, how the list chose.
  std::string Grund;
  /// Everything that fits the input, in the order of the folder (for mehrdeutig the choice).
  std::vector<Fund> Kandidaten;
};

/// A file that fits no input, or several (Mehrdeutig; Eingaben names them).
struct Uebrig {
  std::string Pfad;
  std::string Anzeige;
  std::string Grund;
  bool Mehrdeutig = false;
  std::vector<Eingabe> Eingaben;
};

/// The result of looking through a delivery.
struct Erkennung {
  /// How the delivery is named (UTF-8).
  std::string Anzeige;
  /// Per input, in the order of Eingabe.
  std::array<Zuordnung, kAnzahlEingaben> Eingaben;
  /// Files that could be lists or data files but fit no input, or several.
  std::vector<Uebrig> Uebrige;
  /// The separator (Windows-1252, "" for none) that all lists taken use, when the caller gave
  /// none; the check then reads them with it.
  std::optional<std::string> Trennzeichen;
  /// Whether the lists taken begin with a header row, when the caller did not say.
  std::optional<bool> FeldnamenInErsterZeile;
  /// The lists taken disagree on separator or header row (UTF-8 texts); then no single
  /// setting reads them all, and the delivery is not checked.
  std::vector<std::string> Unstimmigkeiten;
  /// Directories below the deepest level searched (UTF-8 names).
  std::vector<std::string> NichtDurchsucht;

  [[nodiscard]] const Zuordnung& Von(Eingabe eingabe) const {
    return Eingaben[static_cast<std::size_t>(eingabe)];
  }
  /// An input has several candidates, a file fits several inputs, or the lists disagree.
  [[nodiscard]] bool Mehrdeutig() const;
  /// None of the main inputs (catalogue, photo list, find data, list of find images) was found
  /// or given.
  [[nodiscard]] bool Unvollstaendig() const;
  [[nodiscard]] bool Pruefbar() const { return !Mehrdeutig() && !Unvollstaendig(); }

  /// Puts what was found into the request (inputs the caller gave stay) and the separator and
  /// header row that were recognised into the CSV parameters.
  void UebertrageAuf(run::PruefAuftragRec& auftrag, csv::CSVParamRec& parameter) const;

  /// German lines (UTF-8) for the user: what was taken for which input and why, what is
  /// missing, ambiguous or left over, and, when the delivery cannot be checked, why.
  [[nodiscard]] std::vector<std::string> Bericht() const;
  /// Why the delivery cannot be checked (UTF-8, one line); empty when it can.
  [[nodiscard]] std::string Ablehnung() const;
};

/// What the caller already knows.
struct Erkennungsvorgaben {
  /// Inputs the caller names (fields not empty, native paths): they win over what is found.
  run::PruefAuftragRec Auftrag;
  /// The caller's CSV parameters; their delimiter is used to read the header rows.
  csv::CSVParamRec Parameter;
  /// The caller chose the separator or the header row; then it is kept.
  bool TrennzeichenVorgegeben = false;
  bool KopfzeileVorgegeben = false;
  /// How many levels of folders below the delivery are searched.
  int MaxTiefe = 4;
};

/// Looks through the folder verzeichnis (native path) and the folders below it. anzeige names
/// the folder in the results (UTF-8; the path as the user gave it). Time and memory grow
/// linearly with the number of files; a list is read whole only when its rows must decide.
Erkennung ErkenneAblieferung(const std::string& verzeichnis, std::string_view anzeige,
                             const Erkennungsvorgaben& vorgaben);

/// The class of document a file name has (directory inputs only), by the full shape of the
/// name (office code, digits, "St" or "Z") and an image or PDF extension; nullopt otherwise.
std::optional<Eingabe> ErkenneDokumentname(std::string_view name);

/// What the beginning of a text file says about it.
struct Listenbefund {
  /// The inputs it fits: none, one, or several (then it is ambiguous). A file of six fields
  /// per row without header row fits the photo list and the list of drawing sheets.
  std::vector<Eingabe> Eingaben;
  std::string Trennzeichen;    ///< the separator its rows use (Windows-1252)
  bool Kopfzeile = true;       ///< whether it begins with a header row
  std::string Grund;           ///< why (UTF-8)
  bool Tabellenartig = false;  ///< it looks like a table even if it fits nothing
};

/// Recognises a CSV list or data file from the beginning of its content (the first kilobytes
/// suffice; the last line counts only when ganzeDatei). begrenzung is the text delimiter. A
/// header row fits a table when each of its fields begins with the table's column name (a to z
/// folded), as the check compares; failing that, one that fits two thirds of a single table's
/// columns is taken for that table, so that the check can report what is wrong with it.
Listenbefund ErkenneListe(std::string_view anfang, std::string_view begrenzung, bool ganzeDatei);

/// Recognises a MIF file by its column definitions: the catalogue or the find data.
std::optional<Eingabe> ErkenneMIF(std::string_view anfang);

}  // namespace vk::delivery
