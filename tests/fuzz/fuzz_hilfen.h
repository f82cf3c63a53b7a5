// Shared pieces of the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "csv/csv_parameter.h"
#include "kontext/pruef_kontext.h"
#include "protocol/protokoll.h"

namespace vk::fuzz {

/// Stops the run with a message when an invariant does not hold.
#define VK_FUZZ_PRUEFE(bedingung)                                                             \
  do {                                                                                        \
    if (!(bedingung)) {                                                                       \
      std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", #bedingung, __FILE__, __LINE__); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)

/// A private directory for the files a target writes, made once per process.
const std::string& ArbeitsVerzeichnis();

/// Writes bytes to a file in the working directory and returns its path.
std::string SchreibeDatei(std::string_view name, std::string_view inhalt);

/// Removes a file of the working directory if it exists.
void LoescheDatei(std::string_view name);

/// CSV parameters chosen by the low six bits of wahl: separator, delimiter, "all fields" and
/// header row.
csv::CSVParamRec Parameter(std::uint8_t wahl);

/// A fresh run context with a fixed today and the shipped term lists of one set (ZOR with the find
/// interpretations), loaded once per process and lent to the context for its lifetime.
class Laufkontext {
 public:
  explicit Laufkontext(bool zor);
  ~Laufkontext();
  Laufkontext(const Laufkontext&) = delete;
  Laufkontext& operator=(const Laufkontext&) = delete;

  PruefKontext Kontext;

 private:
  terms::Begriffslisten& mListen;
};

/// Checks the entries logged from index ab on: every message fits 255 bytes, and no line of a
/// file has two entries.
void PruefeEintraege(const protocol::Protokoll& protokoll, std::size_t ab = 0);

}  // namespace vk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);
