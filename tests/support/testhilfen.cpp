/*
 * Gives tests real files to work on, lowers root rights for a while, drains FIFOs and runs
 * programs with captured output. StarteProgramm builds on TempVerzeichnis: the child writes both
 * streams to files there, which are read back once it has ended. Objects undo their effect in the
 * destructor, so a test that leaves early still restores rights, joins the thread and removes its
 * files.
 */
#include "testhilfen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "text/ansi.h"

namespace vk::test {

TempVerzeichnis::TempVerzeichnis() {
  std::random_device zufall;
  for (int versuch = 0; versuch < 100; ++versuch) {
    auto kandidat = std::filesystem::temp_directory_path() /
                    ("vk-test-" + std::to_string(zufall()) + std::to_string(zufall()));
    // create_directory returns false for a name that already exists, so the directory is always
    // newly made by this object; a taken name leads to the next attempt.
    if (std::filesystem::create_directory(kandidat)) {
      // Reachable for others, whatever the umask, so that OhneRootRechte can work inside.
      std::filesystem::permissions(
          kandidat, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                        std::filesystem::perms::others_exec);
      mPfad = kandidat;
      return;
    }
  }
  throw std::runtime_error("no temporary directory");
}

TempVerzeichnis::~TempVerzeichnis() {
  std::error_code fehler;
  // Restore permissions that a test may have taken away, then remove everything.
  for (auto it = std::filesystem::recursive_directory_iterator(
           mPfad, std::filesystem::directory_options::skip_permission_denied, fehler);
       !fehler && it != std::filesystem::recursive_directory_iterator(); it.increment(fehler)) {
    // Rights are added before the iterator steps on, because only that step enters the directory.
    // Links are left out, since changing their rights would reach the target outside.
    if (it->is_directory(fehler) && !it->is_symlink(fehler)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, fehler);
    }
  }
  std::filesystem::permissions(mPfad, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, fehler);
  std::filesystem::remove_all(mPfad, fehler);
}

OhneRootRechte::OhneRootRechte() {
  if (::geteuid() != 0) return;
  constexpr unsigned kNiemand = 65534;
  // The group goes first: once the user id is lowered, the right to change the group is gone.
  if (::setegid(kNiemand) != 0 || ::seteuid(kNiemand) != 0) {
    throw std::runtime_error("cannot act as nobody");
  }
  mAktiv = true;
}

OhneRootRechte::~OhneRootRechte() {
  // The reverse order, as only root may set the group back. A failure aborts, since later tests
  // would otherwise run with the wrong rights.
  if (mAktiv && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
}

FifoLeser::FifoLeser(const std::string& pfad, bool langsam)
    : mFd(::open(pfad.c_str(), O_RDONLY | O_NONBLOCK)) {
  if (mFd < 0) throw std::runtime_error("cannot open " + pfad);
  mFaden = std::thread([this, langsam] {
    char puffer[4096];
    for (;;) {
      // The flag is read before the pipe. If it was already set and the read still gives nothing,
      // everything the writer left has been fetched; checking it after the read could lose bytes
      // written in between.
      const bool zuletzt = mFertig;
      const ssize_t n = ::read(mFd, puffer, sizeof(puffer));
      if (n > 0) {
        mGelesen.append(puffer, static_cast<std::size_t>(n));
        if (!langsam) continue;
      } else if (zuletzt) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
}

FifoLeser::~FifoLeser() { Ende(); }

// A second call, as from the destructor, finds no thread and no descriptor and just returns the
// same text.
std::string FifoLeser::Ende() {
  mFertig = true;
  if (mFaden.joinable()) mFaden.join();
  if (mFd >= 0) ::close(mFd);
  mFd = -1;
  return mGelesen;
}

std::string TempVerzeichnis::Datei(std::string_view name) const {
  return (mPfad / std::string(name)).string();
}

// Folders in name must exist already; a missing one makes the opening fail and this throws.
std::string TempVerzeichnis::Schreibe(std::string_view name, std::string_view bytes) const {
  const std::string pfad = Datei(name);
  std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
  datei.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!datei) throw std::runtime_error("cannot write " + pfad);
  return pfad;
}

// Creates missing parents as well and accepts a directory that is already there.
std::string TempVerzeichnis::Unterverzeichnis(std::string_view name) const {
  const std::string pfad = Datei(name);
  std::filesystem::create_directories(pfad);
  return pfad;
}

std::string Ansi(std::string_view utf8) { return text::Utf8NachAnsi(utf8); }

std::string CrLf(std::initializer_list<std::string_view> zeilen) {
  std::string ergebnis;
  for (auto z : zeilen) {
    ergebnis.append(z);
    ergebnis.append("\r\n");
  }
  return ergebnis;
}

// Ends with a slash, so a file name can be appended directly.
std::string DatenVerzeichnis() { return std::string(VK_QUELLVERZEICHNIS) + "/data/"; }

Programmlauf StarteProgramm(const std::string& programm, const std::filesystem::path& verzeichnis,
                            const std::vector<std::string>& argumente, int frist) {
  // Files in place of pipes: a child with much output cannot block on a full pipe while the parent
  // merely waits.
  const TempVerzeichnis ablage;
  const std::string aus = ablage.Datei("stdout");
  const std::string err = ablage.Datei("stderr");
  // execv wants pointers to writable characters, hence the copies. The array is complete before
  // the fork and ends with a null pointer.
  std::vector<std::string> kopien = argumente;
  std::vector<char*> argv;
  std::string name = programm;
  argv.push_back(name.data());
  for (auto& a : kopien) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t kind = ::fork();
  if (kind == 0) {
    // A relative programm is looked up from verzeichnis, as the directory changes before execv.
    if (::chdir(verzeichnis.c_str()) != 0) ::_exit(126);
    const int fdAus = ::open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int fdErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int fdEin = ::open("/dev/null", O_RDONLY);
    if (fdAus < 0 || fdErr < 0 || fdEin < 0) ::_exit(126);
    ::dup2(fdAus, 1);
    ::dup2(fdErr, 2);
    ::dup2(fdEin, 0);
    ::execv(programm.c_str(), argv.data());
    ::_exit(127);
  }
  Programmlauf lauf;
  int status = 0;
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(frist);
  // WNOHANG returns 0 while the child runs, which leaves room to check the time limit every 5 ms.
  while (::waitpid(kind, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > ende) {
      ::kill(kind, SIGKILL);
      ::waitpid(kind, &status, 0);
      ADD_FAILURE() << programm << " took longer than " << frist << " s";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child killed at the time limit gives 128 + 9 = 137.
  lauf.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  const auto lies = [](const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(datei), {});
  };
  lauf.Ausgabe = lies(aus);
  lauf.Fehler = lies(err);
  return lauf;
}

}  // namespace vk::test
