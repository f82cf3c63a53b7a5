// The kinds of messages: every message template the checks write into the protocol, with the
// stable identifier of its kind ("datum_ungueltig") and the column it concerns. A report and
// the window tell a finding's kind and column from its message text by these templates, so the
// checks log plain texts and nothing about kinds travels through the row loops.
//
// A new message needs a template here: the tests run every template against the message the
// check really writes, and every message of the end-to-end cases against the table.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vk::protocol {

/// One message template. Muster is the message (Windows-1252) with placeholders:
///   {*}            any text, also none
///   {zahl}         an integer
///   {feld}         a column name (no blank); it is the finding's column
///   {feld:A|B=C}   one of the words A, B, ...; the column is the word, or C after "="
///   {begriff}      a term of a term list that was not found; suggestions are made for it
/// Feld names the column when the message itself names none.
struct Meldungsvorlage {
  std::string_view Art;
  std::string_view Muster;
  std::string_view Feld;
};

/// The identifier of a message that fits no template. No message of the checks should get it.
inline constexpr std::string_view kUnbekannteArt = "unbekannt";

/// All templates, in the order they are tried.
std::span<const Meldungsvorlage> Meldungsvorlagen();

/// What a message text tells by its template.
struct Meldungsart {
  std::string_view Art = kUnbekannteArt;
  /// The column (Windows-1252) as the message names it or as the template fixes it; empty when
  /// the message concerns no single column.
  std::string Feld;
  /// The term the message reports as missing from its list; empty otherwise.
  std::string Begriff;
  /// Whether the message was cut at 255 bytes before its template ended; Begriff may then be
  /// cut too.
  bool Gekuerzt = false;
};

/// The kind of a message: the first template it fits.
Meldungsart BestimmeMeldungsart(std::string_view meldung);

}  // namespace vk::protocol
