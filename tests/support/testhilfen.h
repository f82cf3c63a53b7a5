// Helpers shared by the unit tests: temporary directories with real files, a FIFO reader, and
// text in both encodings.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vk::test {

/// A fresh temporary directory, removed with everything in it when the object goes.
class TempVerzeichnis {
 public:
  TempVerzeichnis();
  ~TempVerzeichnis();
  TempVerzeichnis(const TempVerzeichnis&) = delete;
  TempVerzeichnis& operator=(const TempVerzeichnis&) = delete;

  [[nodiscard]] const std::filesystem::path& Pfad() const { return mPfad; }
  /// The native path of a name inside the directory.
  [[nodiscard]] std::string Datei(std::string_view name) const;
  /// Writes bytes unchanged to a file inside the directory and returns its native path.
  std::string Schreibe(std::string_view name, std::string_view bytes) const;
  /// Creates a subdirectory and returns its native path.
  std::string Unterverzeichnis(std::string_view name) const;

 private:
  std::filesystem::path mPfad;
};

/// While it lives, a test run as root acts as the unprivileged user "nobody" (effective ids
/// only), so that file permissions apply to it; for any other user it does nothing. Files the
/// test needs must be reachable for others (TempVerzeichnis is).
class OhneRootRechte {
 public:
  OhneRootRechte();
  ~OhneRootRechte();
  OhneRootRechte(const OhneRootRechte&) = delete;
  OhneRootRechte& operator=(const OhneRootRechte&) = delete;

 private:
  bool mAktiv = false;
};

/// Reads a FIFO from its other end in a thread, from construction until Ende(). The read end is
/// open before the writer comes, so that the writer finds a reader; until it comes and after it
/// has gone a read gives nothing. A slow reader pauses after every read, so that a writer of
/// more than a pipe holds has to wait for it.
class FifoLeser {
 public:
  FifoLeser(const std::string& pfad, bool langsam);
  ~FifoLeser();
  FifoLeser(const FifoLeser&) = delete;
  FifoLeser& operator=(const FifoLeser&) = delete;

  /// Reads what the writer left, stops and returns everything read.
  std::string Ende();

 private:
  int mFd = -1;
  std::atomic<bool> mFertig = false;
  std::string mGelesen;
  std::thread mFaden;
};

/// Windows-1252 bytes of a UTF-8 text (test data written readably in the source).
std::string Ansi(std::string_view utf8);

/// Joins lines with CR LF after each line.
std::string CrLf(std::initializer_list<std::string_view> zeilen);

/// The directory holding the shipped term lists in the source tree.
std::string DatenVerzeichnis();

/// What a run of a program gave.
struct Programmlauf {
  int Status = -1;  ///< exit status, or 128 + the signal that ended it
  std::string Ausgabe;
  std::string Fehler;
};

/// Runs programm with the arguments in the directory verzeichnis, standard input empty, and
/// waits at most frist seconds; a run that takes longer is killed and fails the test.
Programmlauf StarteProgramm(const std::string& programm, const std::filesystem::path& verzeichnis,
                            const std::vector<std::string>& argumente, int frist = 120);

}  // namespace vk::test
