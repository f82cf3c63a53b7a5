// Small pieces shared by the recognition of single files (listen.cpp) and the search through a
// delivery folder (erkennung.cpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "csv/csv_parameter.h"
#include "delivery/erkennung.h"
#include "platform/dateisystem.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::delivery::hilfen {

constexpr std::size_t Nr(Eingabe eingabe) { return static_cast<std::size_t>(eingabe); }
constexpr Eingabe AusNr(std::size_t nr) { return static_cast<Eingabe>(nr); }

inline std::string Zahl(std::size_t zahl) {
  return text::ZahlText(static_cast<std::int64_t>(zahl));
}

/// A separator as the user reads it.
inline std::string TrennzeichenText(std::string_view trennzeichen) {
  if (trennzeichen == "\t") return "Tabulator";
  if (trennzeichen.empty()) return "keines";
  return "„" + text::AnsiNachUtf8(trennzeichen) + "“";
}

/// The extension of a name in capitals, with its point.
inline std::string Endung(std::string_view name) {
  return text::Gross(platform::Dateiendung(name, platform::kNativerPfadStil));
}

inline bool IstEine(std::string_view endung, std::initializer_list<std::string_view> endungen) {
  return std::find(endungen.begin(), endungen.end(), endung) != endungen.end();
}

/// The activity number's form as the check tests it: "NW 2018/1009".
inline bool HatAktivitaetsform(std::string_view wert) {
  return wert.size() == 12 && wert[2] == ' ' && wert[7] == '/';
}

/// Image and PDF extensions: such a file is a document, never a list.
inline bool IstDokumentendung(std::string_view endung) {
  return IstEine(endung, {".JPG", ".JPEG", ".TIF", ".TIFF", ".PDF", ".PNG", ".GIF", ".BMP"});
}
/// The parameters a file is read with for recognising it: the separator, the caller's text
/// delimiter, no demand for delimiters.
inline csv::CSVParamRec Leseparameter(std::string_view trennzeichen, std::string_view begrenzung) {
  csv::CSVParamRec parameter;
  parameter.Trennzeichen = std::string(trennzeichen);
  parameter.Feldbegrenzung = std::string(begrenzung);
  parameter.BegrenzungAlleFelder.clear();
  return parameter;
}

}  // namespace vk::delivery::hilfen
