// Controlled term lists: loading from their CSV files, searching by code and by term, and the
// term and code checks of the row rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "csv/csv_parameter.h"
#include "text/text.h"

namespace vk::terms {

/// One entry of a term list.
struct KodeBegriff {
  std::int32_t KodeNr = 0;  ///< 0 for every entry of a ZOR list
  std::string Begriff;      ///< trimmed, at most 255 bytes
};

using KodeBegriffsListen = std::vector<KodeBegriff>;

/// A list in file order, searched by code. Beside the entries an index from each code to its
/// first position in file order finds codes that a binary search misses in an unsorted file.
struct Kodeliste {
  KodeBegriffsListen Eintraege;
  std::unordered_map<std::int32_t, std::int32_t> ErsteStelle;
};

/// A list sorted by term (bytes compared unsigned); element 0 is the sorting slot and is never
/// searched, elements 1..n hold the entries, equal terms in file order.
struct Begriffsliste {
  KodeBegriffsListen Eintraege;
};

/// The seven lists of a check run.
struct Begriffslisten {
  Kodeliste DatierungKodes;
  Begriffsliste DatierungBegriffe;
  Kodeliste AnspracheKodes;
  Begriffsliste AnspracheBegriffe;
  Begriffsliste MaterialBegriffe;
  Begriffsliste MerkmalBegriffe;
  Begriffsliste FundanspracheBegriffe;
};

/// The file names of the two sets.
inline constexpr std::string_view kDateiDatierungen = "Liste_Datierungen.csv";
inline constexpr std::string_view kDateiAnsprachen = "Liste_Ansprachen.csv";
inline constexpr std::string_view kDateiZORDatierungen = "Liste_ZOR-Datierungen.csv";
inline constexpr std::string_view kDateiZORBefundansprachen = "Liste_ZOR-Befundansprachen.csv";
inline constexpr std::string_view kDateiZORMaterial = "Liste_ZOR-Material.csv";
inline constexpr std::string_view kDateiZORMerkmal = "Liste_ZOR-Merkmal.csv";
inline constexpr std::string_view kDateiZORFundansprachen = "Liste_ZOR-Fundansprachen.csv";

/// Loads the lists of the chosen set from verzeichnis (native path, with or without a trailing
/// separator). Returns the first failure message (Windows-1252), empty when every file loaded.
std::string LadeBegriffslisten(Begriffslisten& listen, const std::string& verzeichnis, bool zor,
                               bool funddaten);

/// Loads one file into its code list and its term list; returns the failure message or empty.
text::Meldungstext LadeBegriffsliste(const std::string& pfad, bool zor, Kodeliste& kodeliste,
                                     Begriffsliste& begriffsliste,
                                     const csv::CSVParamRec& parameter);

/// Builds the term list from the code list: taken over when already strictly ascending, otherwise
/// sorted stably (the order of a straight insertion).
void SortiereBegriffe(const Kodeliste& kodeliste, Begriffsliste& begriffsliste);

/// Index of an entry with the code in the code list, or -1.
std::int32_t SucheKode(std::int32_t kode, const Kodeliste& kodeliste);

/// Index (1 or more) of an entry with the trimmed term (exact, case-sensitive), or -1.
std::int32_t SucheBegriff(std::string_view begriff, const Begriffsliste& begriffsliste);

/// Checks a code with its term ("Richtlinien 2011") or the term alone (ZOR). Writes meldung only
/// on a fault.
void PruefeKode(std::int32_t kode, const Kodeliste& kodeliste, const Begriffsliste& begriffsliste,
                std::string_view kodeFeldName, std::string_view begriffFeldName,
                std::string_view begriff, bool zor, text::Meldungstext& meldung);

/// Checks a ZOR feature interpretation: a first interpretation term, then further terms of the
/// interpretation, material or characteristics lists, separated by ";".
void PruefeBegriffe(const Begriffslisten& listen, std::string_view text,
                    text::Meldungstext& meldung);

}  // namespace vk::terms
