// The file system, the program's location and the clock on POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <thread>

#include "platform/dateisystem.h"
#include "platform/datum.h"
#include "platform/fehler.h"
#include "text/ansi.h"
#include "text/text.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Under node the C library's streams are the runtime's own terminal devices, which always claim
// to be a terminal; node knows what standard error really is.
EM_JS(int, vk_node_ist_terminal, (int nummer), { return require("tty").isatty(nummer) ? 1 : 0; });
#endif

namespace vk::platform {

using text::literale::operator""_ansi;

std::string SystemGrund(int fehlerNummer) {
  switch (fehlerNummer) {
    case ENOENT:
      return std::string("Datei oder Verzeichnis nicht gefunden"_ansi);
    case EACCES:
    case EPERM:
      return std::string("Zugriff verweigert"_ansi);
    case EISDIR:
      return std::string("Ist ein Verzeichnis"_ansi);
    case ENOTDIR:
      return std::string("Ein Teil des Pfades ist kein Verzeichnis"_ansi);
    case ENOSPC:
      return std::string("Kein freier Speicherplatz auf dem Gerät"_ansi);
    case EROFS:
      return std::string("Schreibgeschütztes Dateisystem"_ansi);
    case EIO:
      return std::string("Ein-/Ausgabefehler"_ansi);
    case ENAMETOOLONG:
      return std::string("Dateiname zu lang"_ansi);
    case ELOOP:
      return std::string("Zu viele Ebenen symbolischer Verknüpfungen"_ansi);
    case EDQUOT:
      return std::string("Speicherkontingent überschritten"_ansi);
    case EFBIG:
      return std::string("Datei zu groß"_ansi);
    case ENXIO:
      return std::string("Gerät oder Adresse nicht vorhanden"_ansi);
    default:
      return text::Utf8NachAnsi(std::strerror(fehlerNummer));
  }
}

namespace {

std::string Ansi(const std::string& pfad) { return text::Utf8NachAnsi(pfad); }

}  // namespace

bool DateiExistiert(const std::string& pfad) {
  struct stat info {};
  return !pfad.empty() && ::stat(pfad.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool VerzeichnisExistiert(const std::string& pfad) {
  struct stat info {};
  return !pfad.empty() && ::stat(pfad.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool SonderdateiExistiert(const std::string& pfad) {
  struct stat info {};
  return !pfad.empty() && ::stat(pfad.c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
         !S_ISDIR(info.st_mode);
}

namespace {

PlattformFehler LeseFehler(const std::string& pfad, int nummer) {
  return PlattformFehler(
      text::Verbinde({"Datei ", Ansi(pfad), " kann nicht gelesen werden: ", SystemGrund(nummer)}));
}

PlattformFehler KeineDatei(const std::string& pfad) {
  return PlattformFehler(text::Verbinde(
      {"Datei ", Ansi(pfad), " kann nicht gelesen werden: keine gewöhnliche Datei"_ansi}));
}

}  // namespace

LeseDatei::LeseDatei(const std::string& pfad) : mPfad(pfad) {
  // The kind is tested before opening, so that a FIFO or device is never opened; the test after
  // opening covers a path that changed in between.
  struct stat vorab {};
  if (::stat(pfad.c_str(), &vorab) == 0 && !S_ISREG(vorab.st_mode)) throw KeineDatei(pfad);
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw LeseFehler(pfad, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int nummer = errno;
    ::close(fd);
    throw LeseFehler(pfad, nummer);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw KeineDatei(pfad);
  }
  mGriff = fd;
  mGroesse = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

LeseDatei::~LeseDatei() { ::close(static_cast<int>(mGriff)); }

std::size_t LeseDatei::Lies(char* ziel, std::size_t laenge) {
  for (;;) {
    const ssize_t gelesen = ::read(static_cast<int>(mGriff), ziel, laenge);
    if (gelesen >= 0) return static_cast<std::size_t>(gelesen);
    if (errno != EINTR) throw LeseFehler(mPfad, errno);
  }
}

void SchreibeDateiAtomar(const std::string& pfad, std::string_view inhalt) {
  const auto fehlschlag = [&](int nummer) {
    return PlattformFehler(text::Verbinde(
        {"Datei ", Ansi(pfad), " kann nicht geschrieben werden: ", SystemGrund(nummer)}));
  };
  const auto schreibeAlles = [&](int fd, const std::string& loeschen) {
    std::size_t geschrieben = 0;
    while (geschrieben < inhalt.size()) {
      const ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
      if (n < 0) {
        if (errno == EINTR) continue;
        const int nummer = errno;
        ::close(fd);
        if (!loeschen.empty()) ::unlink(loeschen.c_str());
        throw fehlschlag(nummer);
      }
      geschrieben += static_cast<std::size_t>(n);
    }
  };
  struct stat ziel {};
  if (::stat(pfad.c_str(), &ziel) == 0 && !S_ISREG(ziel.st_mode)) {
    if (S_ISDIR(ziel.st_mode)) throw fehlschlag(EISDIR);
    // A device or FIFO is written in place: renaming over it would replace the node itself.
    // It is opened without blocking, so that a FIFO without a reader fails at once, and then
    // written blocking, so that a slow reader still gets everything.
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw fehlschlag(errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      const int nummer = errno;
      ::close(fd);
      throw fehlschlag(nummer);
    }
    schreibeAlles(fd, {});
    if (::close(fd) != 0) throw fehlschlag(errno);
    return;
  }
  // A symbolic link stays a link: the file it names is replaced, beside that file.
  std::string datei = pfad;
  struct stat verweis {};
  if (::lstat(pfad.c_str(), &verweis) == 0 && S_ISLNK(verweis.st_mode)) {
    if (char* aufgeloest = ::realpath(pfad.c_str(), nullptr)) {
      datei = aufgeloest;
      std::free(aufgeloest);
    }
  }
  struct stat alt {};
  const bool ersetzt = ::stat(datei.c_str(), &alt) == 0 && S_ISREG(alt.st_mode);
  std::random_device zufall;
  std::string temp;
  int fd = -1;
  for (int versuch = 0; versuch < 16 && fd < 0; ++versuch) {
    temp = datei + ".vk" + std::to_string(zufall() % 1000000) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int nummer = errno;
    // A writable file in a directory where nothing new may be created is written in place:
    // that is the only way to replace it at all.
    if (!ersetzt || (nummer != EACCES && nummer != EPERM && nummer != EROFS)) {
      throw fehlschlag(nummer);
    }
    const int direkt = ::open(datei.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (direkt < 0) throw fehlschlag(errno);
    schreibeAlles(direkt, {});
    if (::close(direkt) != 0) throw fehlschlag(errno);
    return;
  }
  if (ersetzt) {
    // The new file takes over the permissions (and, where allowed, the owner) of the old one,
    // so that a private protocol stays private.
    // Failing that, the new file is simply the writer's own.
    if (::geteuid() == 0 && ::fchown(fd, alt.st_uid, alt.st_gid) != 0) errno = 0;
    if (::fchmod(fd, alt.st_mode & 07777) != 0) errno = 0;
  }
  schreibeAlles(fd, temp);
  if (::fsync(fd) != 0 && errno != EINVAL) {
    const int nummer = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    throw fehlschlag(nummer);
  }
  if (::close(fd) != 0) {
    const int nummer = errno;
    ::unlink(temp.c_str());
    throw fehlschlag(nummer);
  }
  if (::rename(temp.c_str(), datei.c_str()) != 0) {
    const int nummer = errno;
    ::unlink(temp.c_str());
    throw fehlschlag(nummer);
  }
}

namespace {

// The visible entries of a directory that are regular files (links to them included) or, with
// ordner, folders (links to them left out), sorted.
Namensliste ListeEintraege(const std::string& verzeichnis, bool ordner) {
  Namensliste namen;
  DIR* dir = ::opendir(verzeichnis.c_str());
  if (dir == nullptr) return namen;
  const int dirFd = ::dirfd(dir);
  // The size of a directory is about the bytes of its entries (names and a few bytes each), so
  // it bounds the room the names take; room reserved beyond that is never touched.
  struct stat verzeichnisInfo {};
  if (::fstat(dirFd, &verzeichnisInfo) == 0 && verzeichnisInfo.st_size > 0) {
    const auto groesse =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(verzeichnisInfo.st_size), 1U << 28);
    namen.Reserviere(static_cast<std::size_t>(groesse / 16), static_cast<std::size_t>(groesse));
  }
  const auto passt = [&](const char* name) {
    struct stat info {};
    if (::fstatat(dirFd, name, &info, ordner ? AT_SYMLINK_NOFOLLOW : 0) != 0) return false;
    return ordner ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
  };
  while (const dirent* eintrag = ::readdir(dir)) {
    const char* name = eintrag->d_name;
    if (name[0] == '.') continue;
#ifdef _DIRENT_HAVE_D_TYPE
    const bool gesucht =
        eintrag->d_type == (ordner ? DT_DIR : DT_REG) ||
        ((eintrag->d_type == DT_UNKNOWN || (!ordner && eintrag->d_type == DT_LNK)) && passt(name));
#else
    const bool gesucht = passt(name);
#endif
    if (gesucht) namen.Fuege(name);
  }
  ::closedir(dir);
  namen.Sortiere();
  return namen;
}

}  // namespace

Namensliste ListeVerzeichnisNamen(const std::string& verzeichnis) {
  return ListeEintraege(verzeichnis, false);
}

Namensliste ListeUnterverzeichnisNamen(const std::string& verzeichnis) {
  return ListeEintraege(verzeichnis, true);
}

std::string ProgrammVerzeichnis() {
  std::string puffer(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", puffer.data(), puffer.size() - 1);
  if (n <= 0) return {};
  puffer.resize(static_cast<std::size_t>(n));
  const auto schraegstrich = puffer.rfind('/');
  if (schraegstrich == std::string::npos) return {};
  puffer.resize(schraegstrich + 1);
  return puffer;
}

void SchreibeStandardstrom(std::FILE* strom, std::string_view utf8) {
  // A terminal shows UTF-8 as it is.
  std::fwrite(utf8.data(), 1, utf8.size(), strom);
}

std::string AbsoluterPfad(const std::string& pfad) {
  if (pfad.empty() || pfad.front() == '/') return pfad;
  std::string verzeichnis(4096, '\0');
  if (::getcwd(verzeichnis.data(), verzeichnis.size()) == nullptr) return pfad;
  verzeichnis.resize(std::strlen(verzeichnis.c_str()));
  if (verzeichnis.empty() || verzeichnis.back() != '/') verzeichnis.push_back('/');
  return verzeichnis + pfad;
}

bool StandardfehlerIstTerminal() {
#ifdef __EMSCRIPTEN__
  return vk_node_ist_terminal(STDERR_FILENO) == 1;
#else
  return ::isatty(STDERR_FILENO) == 1;
#endif
}

bool StandardausgabeIstTerminal() {
#ifdef __EMSCRIPTEN__
  return vk_node_ist_terminal(STDOUT_FILENO) == 1;
#else
  return ::isatty(STDOUT_FILENO) == 1;
#endif
}

unsigned Prozessoren() {
#ifdef __EMSCRIPTEN__
  // The command line under node is built without threads.
  return 1;
#else
  return std::max(1U, std::thread::hardware_concurrency());
#endif
}

Datum SystemHeute() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm ortszeit{};
  localtime_r(&jetzt, &ortszeit);
  return DatumAus(ortszeit.tm_year + 1900, ortszeit.tm_mon + 1, ortszeit.tm_mday);
}

}  // namespace vk::platform
