// Deliveries that come as a zip file: every entry is checked before anything is unpacked
// (names, kinds, sizes, compression ratio, overlapping data), and nothing is written outside the
// target folder. The reading itself lives in a library target of its own (zip_minizip.cpp with
// minizip; zip_ohne.cpp where a build has no zip library), chosen by the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "delivery/arbeitsordner.h"

namespace vk::delivery {

/// What a zip file may hold before it is refused.
struct Zipgrenzen {
  /// Entries (files and folders).
  std::uint64_t MaxEintraege = 1'000'000;
  /// Bytes of all entries unpacked.
  std::uint64_t MaxGesamtgroesse = std::uint64_t{64} << 30;
  /// An entry of more than VerhaeltnisAb bytes may be at most this many times its packed size;
  /// beyond that it is taken for a zip bomb (documents and lists pack far less).
  std::uint64_t MaxVerhaeltnis = 200;
  std::uint64_t VerhaeltnisAb = std::uint64_t{1} << 20;
  /// Bytes of an entry's name, and folders in it.
  std::size_t MaxNamenslaenge = 1024;
  std::size_t MaxTiefe = 32;
};

/// Whether this build can read zip files.
bool ZipVerfuegbar();

/// Whether the file at the native path begins like a zip file.
bool IstZipDatei(const std::string& pfad);

/// Checks every entry of the zip data and, only when all pass, unpacks them into the existing
/// empty folder ziel (native path). Returns empty on success, otherwise why (UTF-8). When
/// unpacking fails midway ziel may hold part of the content; the caller removes the folder.
std::string EntpackeZip(std::istream& daten, const std::string& ziel,
                        const Zipgrenzen& grenzen = {});
/// The same for a zip file (native path).
std::string EntpackeZip(const std::string& zipPfad, const std::string& ziel,
                        const Zipgrenzen& grenzen = {});

/// A delivery ready to be searched: a folder as it is, or a zip file unpacked into a private
/// scratch folder that lives (and is removed) with this object.
class Ablieferung {
 public:
  /// The folder to search (native path).
  [[nodiscard]] const std::string& Wurzel() const { return mWurzel; }
  /// How the delivery is named (UTF-8): the path as given.
  [[nodiscard]] const std::string& Anzeige() const { return mAnzeige; }
  /// Whether it was unpacked; then paths below Wurzel() are named with Anzeige() in its place.
  [[nodiscard]] bool AusZip() const { return mArbeitsordner != nullptr; }

 private:
  friend std::unique_ptr<Ablieferung> OeffneAblieferung(const std::string&, std::string&,
                                                        const Zipgrenzen&);
  std::string mWurzel;
  std::string mAnzeige;
  std::unique_ptr<Arbeitsordner> mArbeitsordner;
};

/// Opens the delivery at the native path pfad: a folder, or a zip file, which is checked and
/// unpacked. On failure returns nullptr, meldung (UTF-8) says why, and nothing is left behind.
std::unique_ptr<Ablieferung> OeffneAblieferung(const std::string& pfad, std::string& meldung,
                                               const Zipgrenzen& grenzen = {});

}  // namespace vk::delivery
