// Builds zip archives byte by byte for the tests, including the hostile ones no ordinary tool
// writes: names that climb out, links, lying sizes, entries that share their data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vk::test {

struct ZipEintrag {
  std::string Name;
  std::string Daten;
  bool Packen = true;  ///< deflate, else stored
  /// "Version made by": the high byte is the system (3 Unix), the low byte the zip version.
  std::uint16_t ErstelltVon = 0x031E;
  /// External attributes; on Unix the high 16 bits are the file's mode.
  std::uint32_t Attribute = 0100644U << 16;
  std::uint16_t Flags = 0;
  /// The unpacked size the archive claims, when it is to lie.
  std::optional<std::uint32_t> AngegebeneGroesse;
  /// The entry points at the data (and local header) of the entry with this index instead of
  /// data of its own.
  std::optional<std::size_t> DatenVon;
};

/// The bytes of a zip archive holding the entries in order.
std::string BaueZip(const std::vector<ZipEintrag>& eintraege);

}  // namespace vk::test
