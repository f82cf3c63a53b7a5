// The expected column names of the seven tabular file kinds, in column order.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace vk::csv {

using Spaltentabelle = std::span<const std::string_view>;

// PrüfeKopfzeile compares by position and accepts a longer field, so "RechtsBis" would pass for
// "Rechts"; swapping the two still fails, one column later. The array size is written out: a name
// too few would leave an empty one at the end.
inline constexpr std::array<std::string_view, 21> kSpaltenStellenkatalog = {
    "Aktivitaet", "StellenNr", "BefundKode", "BefAnsprac", "Datkode",   "Datierung",  "KeinBefund",
    "RestBefund", "Rechts",    "RechtsBis",  "Hoch",       "HochBis",   "TiefeOK",    "TiefeUK",
    "Planum",     "Profil",    "Sichtbar",   "Zeichnung",  "Kommentar", "Bearbeiter", "Datum"};

// "Stellennr" and "StellenNr" compare alike because case is folded, but the message quotes the
// spelling given here.
inline constexpr std::array<std::string_view, 6> kSpaltenFotoliste = {
    "Aktivitaet", "Stellennr", "Posnr", "Fotograf", "Fotodatum", "Kommentar"};

inline constexpr std::array<std::string_view, 17> kSpaltenFundliste = {
    "Aktivitaet", "Stellennr", "Posnr",     "Unternr",      "Rechts",   "Hoch",
    "Hoehe",      "Anzahl",    "Gewicht",   "ObjKuerzel",   "Material", "Ansprache",
    "Kommentar",  "Datkode",   "Datierung", "AnspracheVon", "Datum"};

// Differs from kSpaltenFundliste from the third column on: "Punktnr" replaces "Posnr" and
// "Unternr", and "Anzahl" is absent.
inline constexpr std::array<std::string_view, 15> kSpaltenEinzelfundliste = {
    "Aktivitaet", "Stellennr", "Punktnr",    "Rechts",       "Hoch",
    "Hoehe",      "Gewicht",   "Objkuerzel", "Material",     "Ansprache",
    "Kommentar",  "Datkode",   "Datierung",  "AnspracheVon", "Datum"};

inline constexpr std::array<std::string_view, 8> kSpaltenFundabbildungen = {
    "Aktivitaet", "StellenNr", "PosNr", "Unternr", "LfdNr", "Urheber", "Datum", "Kommentar"};

// Shares its first three columns with kSpaltenFundabbildungen; the fourth tells them apart.
inline constexpr std::array<std::string_view, 6> kSpaltenZeichenblaetter = {
    "Aktivitaet", "StellenNr", "PosNr", "Zeichner", "Datum", "Kommentar"};

// With four names, a header's fifth and later fields are not compared.
inline constexpr std::array<std::string_view, 4> kSpaltenStellenkarten = {"Aktivitaet", "StellenNr",
                                                                          "BlattNr", "Urheber"};

}  // namespace vk::csv
