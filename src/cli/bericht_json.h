// The report as a JSON document (format and schema: docs/bericht.md, docs/bericht.schema.json).
#pragma once

#include <string>

#include "report/bericht.h"

namespace vk::cli {

/// The report as JSON text: UTF-8 without a byte order mark, indented, ending with a line feed.
/// The stand-ins U+0081, U+008D, U+008F, U+0090 and U+009D for the five bytes without a
/// Windows-1252 character are written as \u escapes so that they stay visible; a byte of a
/// path that is no UTF-8 becomes U+FFFD.
std::string BerichtAlsJson(const report::Bericht& bericht);

/// Writes the report to the native path as the protocol is saved: a complete new file replaces
/// an existing one, or nothing is written. Throws platform::PlattformFehler.
void SchreibeBericht(const std::string& pfad, const report::Bericht& bericht);

}  // namespace vk::cli
