// Helpers shared by the unit tests: temporary directories with real files and text in both
// encodings. The POSIX-only helpers are in posix_hilfen.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dateisystem.h"

namespace vk::test {

/// A fresh temporary directory, removed with everything in it when the object goes.
class TempVerzeichnis {
 public:
  TempVerzeichnis();
  ~TempVerzeichnis();
  TempVerzeichnis(const TempVerzeichnis&) = delete;
  TempVerzeichnis& operator=(const TempVerzeichnis&) = delete;

  [[nodiscard]] const std::filesystem::path& Pfad() const { return mPfad; }
  /// The native path (UTF-8) of a name inside the directory.
  [[nodiscard]] std::string Datei(std::string_view name) const;
  /// Writes bytes unchanged to a file inside the directory and returns its native path.
  std::string Schreibe(std::string_view name, std::string_view bytes) const;
  /// Creates a subdirectory and returns its native path.
  std::string Unterverzeichnis(std::string_view name) const;

 private:
  std::filesystem::path mPfad;
};

/// The separator the system puts after an accepted directory: "/" on POSIX, "\" on Windows.
inline const std::string kTrenner(1, platform::VerzeichnisTrenner(platform::kNativerPfadStil));

/// A relative path written with "/" in the system's own spelling ("\" on Windows).
std::string Nativ(std::string_view pfad);

/// Whether files carry POSIX permission bits (owner, group, others); Windows has none.
inline constexpr bool kPosixRechte = platform::kNativerPfadStil == platform::PfadStil::Posix;

/// Whether the file system of the temporary directory ignores letter case in names (NTFS).
bool NamenOhneGrossKlein();

/// A path from its native text (UTF-8; on POSIX any bytes, passed unchanged) and back.
std::filesystem::path PfadAusUtf8(std::string_view utf8);
std::string Utf8AusPfad(const std::filesystem::path& pfad);

/// A pipe under a name that ends in the given one, for the tests that a pipe is never read as a
/// file: a FIFO in the directory on POSIX (named relative to it), a named pipe (\\.\pipe\...)
/// on Windows. Removed when the object goes.
class Leitung {
 public:
  Leitung(const TempVerzeichnis& ort, std::string_view name);
  ~Leitung();
  Leitung(const Leitung&) = delete;
  Leitung& operator=(const Leitung&) = delete;

  /// The name to give the program (native, UTF-8).
  [[nodiscard]] const std::string& Name() const { return mName; }

 private:
  std::string mName;
  void* mHandle = nullptr;
};

/// While it lives, the system's folder for temporary files (TMPDIR on POSIX, TMP on Windows) is
/// the given directory; the previous setting comes back with the object.
class TempOrdnerUmgelenkt {
 public:
  explicit TempOrdnerUmgelenkt(const std::string& verzeichnis);
  ~TempOrdnerUmgelenkt();
  TempOrdnerUmgelenkt(const TempOrdnerUmgelenkt&) = delete;
  TempOrdnerUmgelenkt& operator=(const TempOrdnerUmgelenkt&) = delete;

 private:
  std::optional<std::string> mAlt;
};

/// Windows-1252 bytes of a UTF-8 text (test data written readably in the source).
std::string Ansi(std::string_view utf8);

/// Joins lines with CR LF after each line.
std::string CrLf(std::initializer_list<std::string_view> zeilen);

/// The directory holding the shipped term lists in the source tree.
std::string DatenVerzeichnis();

}  // namespace vk::test
