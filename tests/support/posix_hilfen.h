// Helpers of the tests that need what only POSIX systems have: acting as an unprivileged user,
// reading a FIFO, and running a program.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace vk::test {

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
