// The file system as the checks see it: existence tests, whole-file reading, directory listings
// and the path helpers, for POSIX and Windows path styles. The path helpers and Namensliste are
// the same everywhere; what the system provides has one source per system
// (dateisystem_posix.cpp, dateisystem_windows.cpp, dateisystem_web.cpp), and no other source of
// the core asks which system it runs on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vk::platform {

enum class PfadStil { Posix, Windows };

#ifdef _WIN32
inline constexpr PfadStil kNativerPfadStil = PfadStil::Windows;
#else
inline constexpr PfadStil kNativerPfadStil = PfadStil::Posix;
#endif

/// Whether c separates path components (Windows: "\", "/" and the drive's ":").
constexpr bool IstTrenner(char c, PfadStil stil) {
  return stil == PfadStil::Posix ? c == '/' : (c == '\\' || c == '/' || c == ':');
}

/// The separator a directory text ends with once it is accepted: "/" or "\".
constexpr char VerzeichnisTrenner(PfadStil stil) { return stil == PfadStil::Posix ? '/' : '\\'; }

/// The extension with its point: the part from the last "." when that "." comes after the last
/// separator; otherwise empty.
std::string_view Dateiendung(std::string_view pfad, PfadStil stil = kNativerPfadStil);

/// The path with its extension (as Dateiendung finds it) replaced by neueEndung, or with
/// neueEndung appended when it has none.
std::string MitEndung(std::string_view pfad, std::string_view neueEndung,
                      PfadStil stil = kNativerPfadStil);

/// The directory part of a file path: everything before the last separator; the separator stays
/// when it follows a drive (C:\bild.jpg gives C:\) or is the root (/bild.jpg gives /). Empty when
/// the path has no separator.
std::string_view Verzeichnisteil(std::string_view pfad, PfadStil stil = kNativerPfadStil);

/// The last component of a path.
std::string_view Dateiname(std::string_view pfad, PfadStil stil = kNativerPfadStil);

/// Something that is not a directory exists under the native path.
bool DateiExistiert(const std::string& pfad);

/// A directory exists under the native path.
bool VerzeichnisExistiert(const std::string& pfad);

/// Something that is neither a regular file nor a directory exists under the native path: a
/// device, a FIFO or a socket.
bool SonderdateiExistiert(const std::string& pfad);

/// Reads a whole regular file. Throws PlattformFehler with the system's reason when the path
/// does not name a readable regular file; never blocks on a FIFO or device.
std::string LiesDatei(const std::string& pfad);

/// Writes the whole content to a file beside the target and renames it over the target, so that
/// an existing file is replaced only by a complete new one; a symbolic link stays and the file it
/// names is replaced. A device or FIFO is written in place. Throws PlattformFehler.
void SchreibeDateiAtomar(const std::string& pfad, std::string_view inhalt);

/// Names kept in one buffer: a directory of a million files costs little more than its bytes.
class Namensliste {
 public:
  void Fuege(std::string_view name);
  /// Makes room for namen names of bytes bytes in all, so that adding them moves nothing.
  void Reserviere(std::size_t namen, std::size_t bytes) {
    mPuffer.reserve(bytes);
    mEnden.reserve(namen);
  }
  /// Puts the names in the order of a directory listing: by their bytes with a to z folded to
  /// A to Z, equal ones by their bytes.
  void Sortiere();
  [[nodiscard]] std::size_t size() const { return mEnden.size(); }
  [[nodiscard]] bool empty() const { return mEnden.empty(); }
  [[nodiscard]] std::string_view operator[](std::size_t i) const {
    const std::size_t anfang = i == 0 ? 0 : mEnden[i - 1];
    return std::string_view(mPuffer).substr(anfang, mEnden[i] - anfang);
  }

 private:
  std::string mPuffer;
  // End of each name in mPuffer; a name begins where the one before it ends.
  std::vector<std::size_t> mEnden;
};

/// The names (native bytes, no directory) of the regular files in a directory, symbolic links
/// to regular files included; names beginning with "." are hidden and skipped. Sorted by their
/// bytes with a to z folded to A to Z. A directory that cannot be listed gives an empty list.
Namensliste ListeVerzeichnisNamen(const std::string& verzeichnis);

/// The same listing as separate strings.
std::vector<std::string> ListeVerzeichnis(const std::string& verzeichnis);

/// The names (native bytes) of the folders directly in a directory, in the order of
/// ListeVerzeichnisNamen. Names beginning with "." are hidden and skipped; a symbolic link to a
/// folder is not taken, so that a search through the folders cannot run in circles or out of
/// the tree it began in. A directory that cannot be listed gives an empty list.
Namensliste ListeUnterverzeichnisNamen(const std::string& verzeichnis);

/// A regular file opened for reading piece by piece. Opening fails as LiesDatei does and never
/// blocks on a FIFO or device.
class LeseDatei {
 public:
  /// Opens the file at the native path. Throws PlattformFehler.
  explicit LeseDatei(const std::string& pfad);
  ~LeseDatei();
  LeseDatei(const LeseDatei&) = delete;
  LeseDatei& operator=(const LeseDatei&) = delete;

  /// Reads up to laenge bytes into ziel; 0 at the end of the file. Throws PlattformFehler.
  std::size_t Lies(char* ziel, std::size_t laenge);
  /// The size of the file when it was opened.
  [[nodiscard]] std::uint64_t Groesse() const { return mGroesse; }

 private:
  std::string mPfad;
  std::intptr_t mGriff = -1;  // the system's handle of the open file
  std::uint64_t mGroesse = 0;
  // Where a system hands over a file only whole, its bytes and how many of them were read.
  std::string mInhalt;
  std::size_t mGelesen = 0;
};

/// The directory that holds the running program file, with a trailing separator; empty when it
/// cannot be found.
std::string ProgrammVerzeichnis();

/// The native path made absolute against the current directory, without resolving links or
/// "..": an absolute path comes back as it is; empty stays empty.
std::string AbsoluterPfad(const std::string& pfad);

/// Whether the program's standard error is a terminal (a console window on Windows), so that a
/// progress line that rewrites itself can be shown there; false for a pipe or a file.
bool StandardfehlerIstTerminal();

/// Whether the program's standard output is a terminal (a console window on Windows).
bool StandardausgabeIstTerminal();

/// The processors a check may run threads on: 1 where the program cannot start threads.
unsigned Prozessoren();

/// Writes UTF-8 text to standard output or standard error (strom is stdout or stderr): to a
/// console as text the console shows with its umlauts, to a pipe or file as the bytes
/// themselves. A failure sets the stream's error flag.
void SchreibeStandardstrom(std::FILE* strom, std::string_view utf8);

}  // namespace vk::platform
