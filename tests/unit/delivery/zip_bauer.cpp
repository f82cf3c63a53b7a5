/*
 * Builds a zip archive in memory in two passes over the entries. The first writes a local header,
 * the name and the data of each entry and records position, checksum, sizes and method. The second
 * writes the central directory from those records, followed by the end record. An entry that
 * borrows its data writes nothing in the first pass and takes over the record of the entry it
 * refers to, which must stand earlier in the list.
 */
#include "zip_bauer.h"

#include <zlib.h>

#include <stdexcept>

namespace vk::test {

namespace {

// Writes the low byte first, as zip requires, whatever the byte order of the machine: 0x0102
// becomes 02 01.
void U16(std::string& s, std::uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void U32(std::string& s, std::uint32_t v) {
  U16(s, v & 0xFFFF);
  U16(s, v >> 16);
}

std::string Deflate(const std::string& daten) {
  z_stream strom{};
  // Negative window bits make zlib write raw deflate data without its own header and checksum,
  // which is the form zip expects.
  if (deflateInit2(&strom, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // deflateBound gives the largest possible result, so a single call with Z_FINISH has room to
  // complete.
  std::string aus(deflateBound(&strom, static_cast<uLong>(daten.size())), '\0');
  strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(daten.data()));
  strom.avail_in = static_cast<uInt>(daten.size());
  strom.next_out = reinterpret_cast<Bytef*>(aus.data());
  strom.avail_out = static_cast<uInt>(aus.size());
  if (deflate(&strom, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  aus.resize(strom.total_out);
  deflateEnd(&strom);
  return aus;
}

struct Geschrieben {
  std::uint32_t Offset = 0;
  std::uint32_t Crc = 0;
  std::uint32_t Gepackt = 0;
  std::uint32_t Entpackt = 0;
  std::uint16_t Verfahren = 0;
};

/// The fields a local header and a central directory entry share, from the version needed to
/// the length of the extra field (none).
void Kopf(std::string& zip, const ZipEintrag& e, const Geschrieben& g) {
  U16(zip, 20);
  U16(zip, e.Flags);
  U16(zip, g.Verfahren);
  // Time and date are constants, so equal entries give equal bytes.
  U16(zip, 0);
  U16(zip, 0x21);
  U32(zip, g.Crc);
  U32(zip, g.Gepackt);
  U32(zip, g.Entpackt);
  U16(zip, static_cast<std::uint32_t>(e.Name.size()));
  U16(zip, 0);
}

}  // namespace

std::string BaueZip(const std::vector<ZipEintrag>& eintraege) {
  std::string zip;
  std::vector<Geschrieben> lagen(eintraege.size());
  for (std::size_t i = 0; i < eintraege.size(); ++i) {
    const ZipEintrag& e = eintraege[i];
    if (e.DatenVon) {
      lagen[i] = lagen[*e.DatenVon];
      continue;
    }
    const std::string daten = e.Packen ? Deflate(e.Daten) : e.Daten;
    Geschrieben& g = lagen[i];
    g.Offset = static_cast<std::uint32_t>(zip.size());
    // Taken over the unpacked data, as zip defines it, even when the entry is packed.
    g.Crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.Daten.data()),
                                             static_cast<uInt>(e.Daten.size())));
    g.Gepackt = static_cast<std::uint32_t>(daten.size());
    // Only the claimed unpacked size can lie; checksum and packed size stay true. Both headers
    // repeat the same claim.
    g.Entpackt = e.AngegebeneGroesse.value_or(static_cast<std::uint32_t>(e.Daten.size()));
    g.Verfahren = e.Packen ? 8 : 0;
    U32(zip, 0x04034b50);
    Kopf(zip, e, g);
    zip += e.Name;
    zip += daten;
  }
  const auto verzeichnisAnfang = static_cast<std::uint32_t>(zip.size());
  for (std::size_t i = 0; i < eintraege.size(); ++i) {
    const ZipEintrag& e = eintraege[i];
    const Geschrieben& g = lagen[i];
    U32(zip, 0x02014b50);
    U16(zip, e.ErstelltVon);
    Kopf(zip, e, g);
    U16(zip, 0);
    U16(zip, 0);
    U16(zip, 0);
    U32(zip, e.Attribute);
    U32(zip, g.Offset);
    zip += e.Name;
  }
  // Has to be measured before the end record is appended, which does not belong to the directory.
  const auto verzeichnisGroesse = static_cast<std::uint32_t>(zip.size()) - verzeichnisAnfang;
  U32(zip, 0x06054b50);
  U16(zip, 0);
  U16(zip, 0);
  U16(zip, static_cast<std::uint32_t>(eintraege.size()));
  U16(zip, static_cast<std::uint32_t>(eintraege.size()));
  U32(zip, verzeichnisGroesse);
  U32(zip, verzeichnisAnfang);
  U16(zip, 0);
  return zip;
}

}  // namespace vk::test
