// Reading zip files with minizip (zlib's contrib/minizip), through an input stream so that a
// file and bytes in memory are read the same way.
#include "delivery/zip.h"

#include <unzip.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "delivery/dateizugriff.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::delivery {

namespace {

namespace fs = std::filesystem;

// ---- minizip's file functions over a std::istream ------------------------------------------

voidpf Oeffne(voidpf /*opaque*/, const void* datei, int modus) {
  // Only reading is asked for; the "file name" is the stream itself.
  if ((modus & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  // The stream pointer serves as the handle that minizip passes back as strom to the other
  // functions. The const_cast is sound because the constructor of Archiv passes in the address of
  // a non-const stream.
  return const_cast<void*>(datei);
}

// A read that runs into the end sets eofbit and failbit; unless they are cleared, the next tellg
// or read on the stream would fail. A bad stream is left as it is, so that Fehler can report it.
uLong Lies(voidpf /*opaque*/, voidpf strom, void* puffer, uLong groesse) {
  auto& ein = *static_cast<std::istream*>(strom);
  ein.read(static_cast<char*>(puffer), static_cast<std::streamsize>(groesse));
  const auto gelesen = static_cast<uLong>(ein.gcount());
  if (!ein && !ein.bad()) ein.clear();  // a short read at the end is no error
  return gelesen;
}

// Fills the write slot of minizip's function table; zero bytes written counts as a failed write.
uLong Schreibe(voidpf /*opaque*/, voidpf /*strom*/, const void* /*puffer*/, uLong /*groesse*/) {
  return 0;
}

// tellg gives -1 on a failed stream, which is passed on as the largest unsigned value, minizip's
// sign for an error.
ZPOS64_T Position(voidpf /*opaque*/, voidpf strom) {
  auto& ein = *static_cast<std::istream*>(strom);
  const auto pos = ein.tellg();
  return pos < 0 ? static_cast<ZPOS64_T>(-1) : static_cast<ZPOS64_T>(pos);
}

// Clears the state first, because seekg does nothing on a stream whose failbit is still set. Any
// origin other than CUR or END counts from the beginning. The offset arrives unsigned and is
// turned back into a signed one for seekg.
long Suche(voidpf /*opaque*/, voidpf strom, ZPOS64_T versatz, int ursprung) {
  auto& ein = *static_cast<std::istream*>(strom);
  ein.clear();
  std::ios::seekdir richtung = std::ios::beg;
  if (ursprung == ZLIB_FILEFUNC_SEEK_CUR) richtung = std::ios::cur;
  if (ursprung == ZLIB_FILEFUNC_SEEK_END) richtung = std::ios::end;
  ein.seekg(static_cast<std::streamoff>(versatz), richtung);
  return ein.fail() ? -1 : 0;
}

// The stream belongs to the caller of EntpackeZip, so closing the archive leaves it open.
int Schliesse(voidpf /*opaque*/, voidpf /*strom*/) { return 0; }

int Fehler(voidpf /*opaque*/, voidpf strom) {
  return static_cast<std::istream*>(strom)->bad() ? 1 : 0;
}

/// A zip archive open for reading; closed with the object.
class Archiv {
 public:
  // The address of the stream takes the place of the file name: minizip hands it to Oeffne, which
  // returns it as the handle. The stream must therefore outlive this object. When the archive
  // cannot be opened, Zip() is null, and callers must test that before using it.
  explicit Archiv(std::istream& daten) {
    zlib_filefunc64_def funktionen{};
    funktionen.zopen64_file = Oeffne;
    funktionen.zread_file = Lies;
    funktionen.zwrite_file = Schreibe;
    funktionen.ztell64_file = Position;
    funktionen.zseek64_file = Suche;
    funktionen.zclose_file = Schliesse;
    funktionen.zerror_file = Fehler;
    mZip = unzOpen2_64(&daten, &funktionen);
  }
  ~Archiv() {
    if (mZip != nullptr) unzClose(mZip);
  }
  // A copy would close the same handle a second time.
  Archiv(const Archiv&) = delete;
  Archiv& operator=(const Archiv&) = delete;
  [[nodiscard]] unzFile Zip() const { return mZip; }

 private:
  unzFile mZip = nullptr;
};

// ---- Names ------------------------------------------------------------------------------

/// The code points of the bytes 0x80 to 0xFF in code page 437, the zip format's default for
/// names without the UTF-8 flag (German umlauts are at the same places in code page 850).
constexpr std::array<char16_t, 128> kCp437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

/// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IstUtf8(std::string_view s) {
  // Walks from one lead byte to the next: the lead byte gives the length and its first payload
  // bits, each following byte must look like 10xxxxxx and adds six more bits. A stray following
  // byte or a lead byte from 0xF8 upwards ends in the last else.
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t laenge = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      laenge = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      laenge = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      laenge = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + laenge > s.size()) return false;
    for (std::size_t k = 1; k < laenge; ++k) {
      const auto f = static_cast<unsigned char>(s[i + k]);
      if ((f & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (f & 0x3F);
    }
    // Indexed by the sequence length: the smallest code point that needs that many bytes. The
    // bytes C0 AF, for example, decode to 0x2F, which is below kleinste[2] = 0x80, so this
    // overlong "/" is rejected.
    const char32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kleinste[laenge] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += laenge;
  }
  return true;
}

/// An entry's name as UTF-8: as stored when it is flagged or well-formed UTF-8, else read as
/// code page 437.
std::string NameAlsUtf8(std::string_view roh, bool utf8Markiert) {
  // A flagged name is taken over even when its bytes are not well-formed; PruefeName tests the
  // result again and refuses it then.
  if (utf8Markiert || IstUtf8(roh)) return std::string(roh);
  std::string name;
  for (const char c : roh) {
    const auto b = static_cast<unsigned char>(c);
    // The table starts at byte 0x80: byte 0x81 reads kCp437[1] = 0x00FC, which is "ü".
    text::HaengeZeichenAlsUtf8An(name, b < 0x80 ? char32_t{b} : char32_t{kCp437[b - 0x80]});
  }
  return name;
}

/// A name fit for a message: control characters become "?".
std::string Zeigbar(std::string_view name) {
  // Bytes from 0x80 upwards pass unchanged, so multi-byte UTF-8 characters stay whole.
  std::string text;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    text.push_back(b < 0x20 || b == 0x7F ? '?' : c);
  }
  return text;
}

/// A name in quotation marks.
std::string Genannt(std::string_view name) { return "„" + Zeigbar(name) + "“"; }

std::string Eintrag(std::string_view name) { return "Eintrag " + Genannt(name); }

/// Why an entry's name (UTF-8, "/" separating) cannot be unpacked safely; empty when it can.
std::string PruefeName(std::string_view name, const Zipgrenzen& grenzen) {
  // Has to come first, since front() and back() further down need at least one character.
  if (name.empty()) return "ein Eintrag hat keinen Namen";
  if (name.front() == '/') return Eintrag(name) + " hat einen absoluten Pfad";
  if (name.find(':') != std::string_view::npos) {
    return Eintrag(name) + " nennt ein Laufwerk oder einen Datenstrom (\":\")";
  }
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return Eintrag(name) + " hat Steuerzeichen im Namen";
  }
  if (!IstUtf8(name)) return Eintrag(name) + " hat einen ungültigen Namen";
  std::size_t tiefe = 0;
  std::string_view rest = name;
  // A single "/" at the end marks a folder and is not a part of its own. Of "a//" the rest "a/"
  // remains, whose second part is empty, so that name is refused.
  if (rest.back() == '/') rest.remove_suffix(1);
  while (true) {
    const std::size_t pos = rest.find('/');
    const std::string_view teil = rest.substr(0, pos);
    if (teil == "..") return Eintrag(name) + " führt mit „..“ aus dem Ordner hinaus";
    if (teil.empty() || teil == ".") return Eintrag(name) + " hat einen ungültigen Namen";
    // The last part counts as well: with a limit of 32, a file may lie in at most 31 folders.
    if (++tiefe > grenzen.MaxTiefe) return Eintrag(name) + " liegt zu tief";
    if (pos == std::string_view::npos) break;
    rest.remove_prefix(pos + 1);
  }
  return {};
}

// The shifts round down, so one and a half GiB reads as "1 GiB".
std::string GroesseText(std::uint64_t bytes) {
  if (bytes >= (std::uint64_t{1} << 30)) {
    return text::ZahlText(static_cast<std::int64_t>(bytes >> 30)) + " GiB";
  }
  if (bytes >= (std::uint64_t{1} << 20)) {
    return text::ZahlText(static_cast<std::int64_t>(bytes >> 20)) + " MiB";
  }
  return text::ZahlText(static_cast<std::int64_t>(bytes)) + " Bytes";
}

// What PruefeEintraege has learnt about one entry. PackeAus relies on these values and does not
// check the name or the kind again.
struct Eintragsdaten {
  std::string Name;  ///< UTF-8, "/" separating, without a trailing "/"
  bool Ordner = false;
  std::uint64_t Gepackt = 0;
  // Stays 0 for a folder, whatever size the archive states.
  std::uint64_t Entpackt = 0;
  std::uint64_t Anfang = 0;  ///< where its packed data begin in the archive
  unz64_file_pos Position{};
};

// The high byte of an entry's "version made by" names the system that wrote it; for these two the
// upper half of the external attributes holds a Unix file mode.
constexpr unsigned long kUnix = 3;
constexpr unsigned long kOsx = 19;
// The file type bits of a Unix mode, in octal as in stat's st_mode.
constexpr unsigned long kArtMaske = 0170000;
constexpr unsigned long kArtDatei = 0100000;
constexpr unsigned long kArtOrdner = 0040000;
constexpr unsigned long kArtVerknuepfung = 0120000;

/// Reads and checks the central directory; fills eintraege. Returns why the archive is
/// refused, or empty.
std::string PruefeEintraege(unzFile zip, std::uint64_t archivgroesse, const Zipgrenzen& grenzen,
                            std::vector<Eintragsdaten>& eintraege) {
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) return "das Inhaltsverzeichnis ist beschädigt";
  if (global.number_entry > grenzen.MaxEintraege) {
    return "mehr als " + text::ZahlText(static_cast<std::int64_t>(grenzen.MaxEintraege)) +
           " Einträge";
  }
  // The count comes from the archive itself, so memory is reserved only after it has been held
  // against MaxEintraege.
  eintraege.reserve(static_cast<std::size_t>(global.number_entry));
  std::unordered_set<std::string> namen;
  std::uint64_t gesamt = 0;
  // One byte more than the longest permitted name, which leaves room for the terminating zero.
  std::string roh(grenzen.MaxNamenslaenge + 1, '\0');
  int status = unzGoToFirstFile(zip);
  while (status == UNZ_OK) {
    // Counts the entries really visited, independently of the number the archive declares.
    if (eintraege.size() >= grenzen.MaxEintraege) {
      return "mehr als " + text::ZahlText(static_cast<std::int64_t>(grenzen.MaxEintraege)) +
             " Einträge";
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, roh.data(), static_cast<uLong>(roh.size()), nullptr, 0,
                                nullptr, 0) != UNZ_OK) {
      return "das Inhaltsverzeichnis ist beschädigt";
    }
    // size_filename is the stored length even when the name did not fit into roh. Without this
    // check first, the view below could reach past the end of the buffer.
    if (info.size_filename > grenzen.MaxNamenslaenge) {
      return "ein Eintrag hat einen Namen von mehr als " +
             text::ZahlText(static_cast<std::int64_t>(grenzen.MaxNamenslaenge)) + " Bytes";
    }
    const std::string_view rohName(roh.data(), info.size_filename);
    if (rohName.find('\0') != std::string_view::npos) {
      return Eintrag(rohName.substr(0, rohName.find('\0'))) + " hat ein Nullbyte im Namen";
    }
    // Bit 11 of the flags marks the name as UTF-8.
    std::string name = NameAlsUtf8(rohName, (info.flag & 0x800) != 0);
    // Must happen before PruefeName, which splits at "/" only: "..\x" becomes "../x" and is
    // refused for its "..".
    std::replace(name.begin(), name.end(), '\\', '/');
    if (std::string grund = PruefeName(name, grenzen); !grund.empty()) return grund;

    Eintragsdaten eintrag;
    // PruefeName has refused empty names and a lone "/", so back() is valid and something is left
    // after pop_back().
    eintrag.Ordner = name.back() == '/';
    if (eintrag.Ordner) name.pop_back();
    const unsigned long system = info.version >> 8;
    // A mode of 0100644, for example, gives 0100000, an ordinary file. A type of 0 means that the
    // writer stored none; then only the trailing "/" decides whether the entry is a folder.
    const unsigned long art = (info.external_fa >> 16) & kArtMaske;
    if ((system == kUnix || system == kOsx) && art != 0) {
      if (art == kArtVerknuepfung) return Eintrag(name) + " ist eine symbolische Verknüpfung";
      if (art == kArtOrdner) {
        eintrag.Ordner = true;
      } else if (art != kArtDatei) {
        return Eintrag(name) + " ist keine gewöhnliche Datei";
      }
    }
    // Bit 0 of the flags marks an encrypted entry.
    if ((info.flag & 1) != 0) return Eintrag(name) + " ist verschlüsselt";
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
      return Eintrag(name) + " ist mit einem nicht unterstütztem Verfahren gepackt (" +
             text::ZahlText(static_cast<std::int64_t>(info.compression_method)) + ")";
    }
    eintrag.Gepackt = info.compressed_size;
    eintrag.Entpackt = eintrag.Ordner ? 0 : info.uncompressed_size;
    // The division uses at least 1, so an entry that claims content but no packed bytes does not
    // divide by zero. Entries up to VerhaeltnisAb skip the test, because short, uniform files may
    // pack very tightly.
    if (eintrag.Entpackt > grenzen.VerhaeltnisAb &&
        eintrag.Entpackt / std::max<std::uint64_t>(eintrag.Gepackt, 1) >= grenzen.MaxVerhaeltnis) {
      return Eintrag(name) + " würde ausgepackt mehr als " +
             text::ZahlText(static_cast<std::int64_t>(grenzen.MaxVerhaeltnis)) +
             "-mal so groß wie gepackt (Zip-Bombe)";
    }
    gesamt += eintrag.Entpackt;
    if (gesamt > grenzen.MaxGesamtgroesse) {
      return "ausgepackt wären es mehr als " + GroesseText(grenzen.MaxGesamtgroesse);
    }
    // Names compare without regard to the case of a to z, as the file systems of Windows do.
    if (!namen.insert(text::Gross(name)).second) return Eintrag(name) + " kommt doppelt vor";
    // Remembered so that PackeAus can return straight to this entry.
    if (unzGetFilePos64(zip, &eintrag.Position) != UNZ_OK) {
      return "das Inhaltsverzeichnis ist beschädigt";
    }
    // Opening the entry reads its local header, which tells where its data begin.
    if (unzOpenCurrentFile(zip) != UNZ_OK) return Eintrag(name) + " ist beschädigt";
    // Nothing has been read from the entry yet, so the position of the packed stream is still the
    // start of its data.
    eintrag.Anfang = static_cast<std::uint64_t>(unzGetCurrentFileZStreamPos64(zip));
    unzCloseCurrentFile(zip);
    // Written as a subtraction because the sum of two values from the archive could overflow; the
    // first half keeps the subtraction from wrapping. With an archive of 1000 bytes, a start of
    // 900 and 200 packed bytes, 200 > 100 refuses the entry.
    if (eintrag.Anfang > archivgroesse || eintrag.Gepackt > archivgroesse - eintrag.Anfang) {
      return Eintrag(name) + " reicht über das Ende der Zip-Datei hinaus";
    }
    eintrag.Name = std::move(name);
    eintraege.push_back(std::move(eintrag));
    status = unzGoToNextFile(zip);
  }
  // The loop also ends when moving on fails; only the regular end of the list means that every
  // entry was seen.
  if (status != UNZ_END_OF_LIST_OF_FILE) return "das Inhaltsverzeichnis ist beschädigt";

  // A file may not also be a folder that other entries lie in.
  std::unordered_set<std::string> ordner;
  // Collects every folder that a name implies, whether or not it has an entry of its own:
  // "a/b/c.txt" adds "A" and "A/B". Capitals are used so that the comparison matches the one for
  // duplicates.
  for (const Eintragsdaten& e : eintraege) {
    const std::string gross = text::Gross(e.Name);
    for (std::size_t pos = gross.find('/'); pos != std::string::npos;
         pos = gross.find('/', pos + 1)) {
      ordner.insert(gross.substr(0, pos));
    }
  }
  for (const Eintragsdaten& e : eintraege) {
    if (!e.Ordner && ordner.count(text::Gross(e.Name)) > 0) {
      return Eintrag(e.Name) + " ist zugleich Datei und Ordner";
    }
  }

  // Entries whose data overlap make a small archive unpack to many times its size.
  std::vector<const Eintragsdaten*> nachLage;
  // An entry without packed bytes occupies no range and cannot overlap another. The pointers stay
  // valid because eintraege no longer changes.
  for (const Eintragsdaten& e : eintraege) {
    if (e.Gepackt > 0) nachLage.push_back(&e);
  }
  std::stable_sort(
      nachLage.begin(), nachLage.end(),
      [](const Eintragsdaten* a, const Eintragsdaten* b) { return a->Anfang < b->Anfang; });
  // Once sorted by start, comparing neighbours is enough: if each range ends before the next
  // begins, no two can overlap. A start of 100 with 50 packed bytes reaches 150, so a neighbour
  // starting at 120 is refused. The sum cannot overflow, as both values were checked against the
  // archive's size.
  for (std::size_t i = 1; i < nachLage.size(); ++i) {
    if (nachLage[i - 1]->Anfang + nachLage[i - 1]->Gepackt > nachLage[i]->Anfang) {
      return "die Einträge " + Genannt(nachLage[i - 1]->Name) + " und " +
             Genannt(nachLage[i]->Name) + " teilen sich ihre Daten (Zip-Bombe)";
    }
  }
  return {};
}

/// Unpacks one checked entry below ziel.
std::string PackeAus(unzFile zip, const Eintragsdaten& eintrag, const fs::path& ziel,
                     std::vector<char>& puffer) {
  // Builds the path part by part from the checked name, which holds no empty part, no ".." and no
  // leading "/", so each step goes one level further below ziel.
  fs::path pfad = ziel;
  std::string_view rest = eintrag.Name;
  while (!rest.empty()) {
    const std::size_t pos = rest.find('/');
    pfad /= NativerPfad(rest.substr(0, pos));
    rest = pos == std::string_view::npos ? std::string_view{} : rest.substr(pos + 1);
  }
  std::error_code fehler;
  if (eintrag.Ordner) {
    // A folder that an earlier entry already created is no error here.
    fs::create_directories(pfad, fehler);
    return fehler ? Genannt(eintrag.Name) + " lässt sich nicht anlegen: " + Grund(fehler)
                  : std::string();
  }
  // An archive need not list its folders, or may list them after their files, so the parents are
  // created for each file.
  fs::create_directories(pfad.parent_path(), fehler);
  if (fehler) {
    return Genannt(eintrag.Name) + " lässt sich nicht anlegen: " + Grund(fehler);
  }
  // Catches names that PruefeEintraege held to be different but the file system treats as the
  // same; opening the output would otherwise overwrite the earlier file. symlink_status looks at a
  // link itself instead of following it.
  if (fs::exists(fs::symlink_status(pfad, fehler)))
    return Eintrag(eintrag.Name) + " kommt doppelt vor";
  unz64_file_pos position = eintrag.Position;
  if (unzGoToFilePos64(zip, &position) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) {
    return Eintrag(eintrag.Name) + " ist beschädigt";
  }
  std::ofstream aus(pfad, std::ios::binary);
  // The entry is already open in the archive at this point, so every early return from here on
  // closes it first.
  if (!aus) {
    unzCloseCurrentFile(zip);
    return Genannt(eintrag.Name) + " lässt sich nicht schreiben";
  }
  std::uint64_t geschrieben = 0;
  for (;;) {
    const int gelesen =
        unzReadCurrentFile(zip, puffer.data(), static_cast<unsigned>(puffer.size()));
    if (gelesen < 0) {
      unzCloseCurrentFile(zip);
      return Eintrag(eintrag.Name) + " ist beschädigt";
    }
    if (gelesen == 0) break;
    geschrieben += static_cast<std::uint64_t>(gelesen);
    // The limits and the free space were checked against the declared size, so the entry may not
    // yield more. Testing before the write keeps the file from growing past that size.
    if (geschrieben > eintrag.Entpackt) {
      unzCloseCurrentFile(zip);
      return Eintrag(eintrag.Name) + " ist größer als angegeben";
    }
    aus.write(puffer.data(), gelesen);
    if (!aus) {
      unzCloseCurrentFile(zip);
      return Genannt(eintrag.Name) + " lässt sich nicht schreiben (Platte voll?)";
    }
  }
  // minizip compares the checksum when an entry that was read to its end is closed, so this result
  // matters, unlike that of the closes on the error paths.
  if (unzCloseCurrentFile(zip) != UNZ_OK) {
    return "die Prüfsumme von " + Genannt(eintrag.Name) + " stimmt nicht";
  }
  // Closing writes out what is still buffered, so a full disk may show only now.
  aus.close();
  if (!aus) return Genannt(eintrag.Name) + " lässt sich nicht schreiben (Platte voll?)";
  return {};
}

}  // namespace

bool ZipVerfuegbar() { return true; }

// Works in two passes over the same archive: PruefeEintraege looks at all entries first, and only
// when it has no objection does PackeAus write the first one. The stream must be seekable, since
// its size is needed and minizip jumps about in it.
std::string EntpackeZip(std::istream& daten, const std::string& ziel, const Zipgrenzen& grenzen) {
  daten.seekg(0, std::ios::end);
  const auto ende = daten.tellg();
  daten.seekg(0, std::ios::beg);
  if (ende < 0 || !daten) return "die Zip-Datei lässt sich nicht lesen";
  const auto archivgroesse = static_cast<std::uint64_t>(ende);
  // Closes the archive on every return below, while daten still exists.
  const Archiv archiv(daten);
  if (archiv.Zip() == nullptr) return "keine lesbare Zip-Datei";
  std::vector<Eintragsdaten> eintraege;
  if (std::string grund = PruefeEintraege(archiv.Zip(), archivgroesse, grenzen, eintraege);
      !grund.empty()) {
    return grund;
  }
  std::uint64_t gesamt = 0;
  for (const Eintragsdaten& e : eintraege) gesamt += e.Entpackt;
  const fs::path zielPfad = NativerPfad(ziel);
  std::error_code fehler;
  const fs::space_info platz = fs::space(zielPfad, fehler);
  // When the free space cannot be determined, unpacking goes ahead; a full disk is then reported
  // by PackeAus.
  if (!fehler && platz.available < gesamt) {
    return "nicht genug freier Platz: ausgepackt " + GroesseText(gesamt) + ", frei " +
           GroesseText(platz.available);
  }
  // One buffer of 65536 bytes serves all entries in turn.
  std::vector<char> puffer(std::size_t{1} << 16);
  for (const Eintragsdaten& eintrag : eintraege) {
    if (std::string grund = PackeAus(archiv.Zip(), eintrag, zielPfad, puffer); !grund.empty()) {
      return grund;
    }
  }
  return {};
}

}  // namespace vk::delivery
