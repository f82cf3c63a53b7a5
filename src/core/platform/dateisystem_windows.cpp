// The file system, the program's location, the clock and the standard streams on Windows,
// through the wide-character Win32 API. Paths arrive as UTF-8 and are handed to the system as
// full paths with the "\\?\" prefix, so that names with any characters, paths of more than 260
// characters and UNC paths (\\server\share\...) all work; names come back as UTF-8.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#include "platform/dateisystem.h"
#include "platform/datum.h"
#include "platform/fehler.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::platform {

using text::literale::operator""_ansi;

namespace {

std::wstring Breit(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring breit(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), breit.data(), n);
  return breit;
}

void NachUtf8(std::wstring_view breit, std::string& ziel) {
  ziel.clear();
  if (breit.empty()) return;
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, breit.data(), static_cast<int>(breit.size()),
                                      nullptr, 0, nullptr, nullptr);
  ziel.resize(static_cast<std::size_t>(n));
  ::WideCharToMultiByte(CP_UTF8, 0, breit.data(), static_cast<int>(breit.size()), ziel.data(), n,
                        nullptr, nullptr);
}

bool BeginntMit(std::wstring_view text, std::wstring_view anfang) {
  return text.substr(0, anfang.size()) == anfang;
}

/// The full path with the prefix that lifts the 260-character limit: C:\a becomes \\?\C:\a,
/// \\server\share\a becomes \\?\UNC\server\share\a. A device (CON, NUL, \\.\pipe\...) keeps the
/// form \\.\NAME that the system gives it.
std::wstring LangerPfad(const std::string& pfad) {
  std::wstring breit = Breit(pfad);
  if (breit.empty() || BeginntMit(breit, L"\\\\?\\") || BeginntMit(breit, L"\\\\.\\")) {
    return breit;
  }
  DWORD n = ::GetFullPathNameW(breit.c_str(), 0, nullptr, nullptr);
  if (n == 0) return breit;
  std::wstring voll(n, L'\0');
  n = ::GetFullPathNameW(breit.c_str(), n, voll.data(), nullptr);
  if (n == 0 || n >= voll.size()) return breit;
  voll.resize(n);
  if (BeginntMit(voll, L"\\\\.\\") || BeginntMit(voll, L"\\\\?\\")) return voll;
  if (BeginntMit(voll, L"\\\\")) return L"\\\\?\\UNC\\" + voll.substr(2);
  if (voll.size() >= 2 && voll[1] == L':') return L"\\\\?\\" + voll;
  return voll;
}

/// A device name (CON, NUL, COM1, a named pipe): no file, and never opened for reading.
bool IstGeraet(std::wstring_view langerPfad) { return BeginntMit(langerPfad, L"\\\\.\\"); }

std::string Ansi(const std::string& pfad) { return text::Utf8NachAnsi(pfad); }

/// German text (Windows-1252) for a Win32 error code.
std::string WindowsGrund(DWORD fehler) {
  switch (fehler) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return std::string("Datei oder Verzeichnis nicht gefunden"_ansi);
    case ERROR_ACCESS_DENIED:
      return std::string("Zugriff verweigert"_ansi);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return std::string("Die Datei wird von einem anderen Prozess verwendet"_ansi);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::string("Kein freier Speicherplatz auf dem Gerät"_ansi);
    case ERROR_WRITE_PROTECT:
      return std::string("Der Datenträger ist schreibgeschützt"_ansi);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::string("Dateiname zu lang"_ansi);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return std::string("Ungültiger Dateiname"_ansi);
    case ERROR_NOT_READY:
      return std::string("Das Gerät ist nicht bereit"_ansi);
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
      return std::string("Die Gegenseite hat die Verbindung geschlossen"_ansi);
    default:
      break;
  }
  wchar_t* text = nullptr;
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, fehler, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string utf8;
  if (n > 0 && text != nullptr) NachUtf8(std::wstring_view(text, n), utf8);
  if (text != nullptr) ::LocalFree(text);
  while (!utf8.empty() &&
         (utf8.back() == '\r' || utf8.back() == '\n' || utf8.back() == ' ' || utf8.back() == '.')) {
    utf8.pop_back();
  }
  if (utf8.empty()) return "Systemfehler " + std::to_string(fehler);
  return text::Utf8NachAnsi(utf8);
}

class Handle {
 public:
  explicit Handle(HANDLE h) : mH(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Schliesse(); }
  [[nodiscard]] bool Gueltig() const { return mH != INVALID_HANDLE_VALUE; }
  [[nodiscard]] HANDLE Get() const { return mH; }
  /// Gives the handle away: it is no longer closed here.
  void Uebergib() { mH = INVALID_HANDLE_VALUE; }
  /// Closes now; false when closing failed (GetLastError tells why).
  bool Schliesse() {
    const bool ok = !Gueltig() || ::CloseHandle(mH) != 0;
    mH = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE mH;
};

/// Writes everything; false when the system refused (GetLastError tells why).
bool SchreibeAlles(HANDLE h, std::string_view inhalt) {
  while (!inhalt.empty()) {
    const DWORD stueck = static_cast<DWORD>(std::min<std::size_t>(inhalt.size(), 1u << 24));
    DWORD geschrieben = 0;
    if (::WriteFile(h, inhalt.data(), stueck, &geschrieben, nullptr) == 0) return false;
    inhalt.remove_prefix(geschrieben);
  }
  return true;
}

DWORD Attribute(const std::wstring& langerPfad) {
  return langerPfad.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(langerPfad.c_str());
}

}  // namespace

std::string SystemGrund(int fehlerNummer) {
  switch (fehlerNummer) {
    case ENOENT:
      return WindowsGrund(ERROR_FILE_NOT_FOUND);
    case EACCES:
    case EPERM:
      return WindowsGrund(ERROR_ACCESS_DENIED);
    case EISDIR:
      return std::string("Ist ein Verzeichnis"_ansi);
    case ENOSPC:
      return WindowsGrund(ERROR_DISK_FULL);
    case ENAMETOOLONG:
      return WindowsGrund(ERROR_FILENAME_EXCED_RANGE);
    default:
      return text::Utf8NachAnsi(std::strerror(fehlerNummer));
  }
}

bool DateiExistiert(const std::string& pfad) {
  const std::wstring lang = LangerPfad(pfad);
  if (IstGeraet(lang)) return true;
  const DWORD attribute = Attribute(lang);
  return attribute != INVALID_FILE_ATTRIBUTES && (attribute & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool VerzeichnisExistiert(const std::string& pfad) {
  const DWORD attribute = Attribute(LangerPfad(pfad));
  return attribute != INVALID_FILE_ATTRIBUTES && (attribute & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool SonderdateiExistiert(const std::string& pfad) {
  return !pfad.empty() && IstGeraet(LangerPfad(pfad));
}

namespace {

PlattformFehler LeseFehler(const std::string& pfad, DWORD fehler) {
  return PlattformFehler(
      text::Verbinde({"Datei ", Ansi(pfad), " kann nicht gelesen werden: ", WindowsGrund(fehler)}));
}

PlattformFehler KeineDatei(const std::string& pfad) {
  return PlattformFehler(text::Verbinde(
      {"Datei ", Ansi(pfad), " kann nicht gelesen werden: keine gewöhnliche Datei"_ansi}));
}

HANDLE AlsHandle(std::intptr_t griff) { return reinterpret_cast<HANDLE>(griff); }

}  // namespace

LeseDatei::LeseDatei(const std::string& pfad) : mPfad(pfad) {
  const std::wstring lang = LangerPfad(pfad);
  // A device is never opened: reading CON would wait for the keyboard.
  if (IstGeraet(lang)) throw KeineDatei(pfad);
  const DWORD attribute = Attribute(lang);
  if (attribute != INVALID_FILE_ATTRIBUTES && (attribute & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw KeineDatei(pfad);
  }
  Handle datei(::CreateFileW(lang.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!datei.Gueltig()) throw LeseFehler(pfad, ::GetLastError());
  if (::GetFileType(datei.Get()) != FILE_TYPE_DISK) throw KeineDatei(pfad);
  LARGE_INTEGER groesse{};
  if (::GetFileSizeEx(datei.Get(), &groesse) == 0) throw LeseFehler(pfad, ::GetLastError());
  mGroesse = groesse.QuadPart > 0 ? static_cast<std::uint64_t>(groesse.QuadPart) : 0;
  mGriff = reinterpret_cast<std::intptr_t>(datei.Get());
  datei.Uebergib();
}

LeseDatei::~LeseDatei() {
  if (AlsHandle(mGriff) != INVALID_HANDLE_VALUE) ::CloseHandle(AlsHandle(mGriff));
}

std::size_t LeseDatei::Lies(char* ziel, std::size_t laenge) {
  // ReadFile takes at most a DWORD of bytes at a time; the caller asks again for the rest.
  const DWORD stueck = static_cast<DWORD>(std::min<std::size_t>(laenge, 1u << 30));
  DWORD gelesen = 0;
  if (::ReadFile(AlsHandle(mGriff), ziel, stueck, &gelesen, nullptr) == 0) {
    throw LeseFehler(mPfad, ::GetLastError());
  }
  return gelesen;
}

void SchreibeDateiAtomar(const std::string& pfad, std::string_view inhalt) {
  const auto fehlschlag = [&](DWORD fehler) {
    return PlattformFehler(text::Verbinde(
        {"Datei ", Ansi(pfad), " kann nicht geschrieben werden: ", WindowsGrund(fehler)}));
  };
  const std::wstring ziel = LangerPfad(pfad);
  if (ziel.empty()) throw fehlschlag(ERROR_PATH_NOT_FOUND);
  if (IstGeraet(ziel)) {
    // A device (NUL, CON, a named pipe) is written in place: it cannot be replaced.
    Handle geraet(::CreateFileW(ziel.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr));
    if (!geraet.Gueltig() || !SchreibeAlles(geraet.Get(), inhalt)) {
      throw fehlschlag(::GetLastError());
    }
    return;
  }
  const DWORD alt = Attribute(ziel);
  const bool ersetzt = alt != INVALID_FILE_ATTRIBUTES;
  if (ersetzt && (alt & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw PlattformFehler(text::Verbinde(
        {"Datei ", Ansi(pfad), " kann nicht geschrieben werden: ", SystemGrund(EISDIR)}));
  }
  // A read-only file is not overwritten: that is what the attribute asks of every program.
  if (ersetzt && (alt & FILE_ATTRIBUTE_READONLY) != 0) throw fehlschlag(ERROR_ACCESS_DENIED);
  if (ersetzt) {
    // A file another program holds open without sharing (an editor, a spreadsheet) cannot be
    // replaced: say so before anything is written beside it.
    Handle probe(::CreateFileW(ziel.c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe.Gueltig() && ::GetLastError() == ERROR_SHARING_VIOLATION) {
      throw fehlschlag(ERROR_SHARING_VIOLATION);
    }
  }

  std::random_device zufall;
  std::wstring temp;
  HANDLE roh = INVALID_HANDLE_VALUE;
  DWORD fehler = ERROR_SUCCESS;
  for (int versuch = 0; versuch < 16 && roh == INVALID_HANDLE_VALUE; ++versuch) {
    temp = ziel + L".vk" + std::to_wstring(zufall() % 1000000) + L".tmp";
    roh = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
    if (roh == INVALID_HANDLE_VALUE) {
      fehler = ::GetLastError();
      if (fehler != ERROR_FILE_EXISTS && fehler != ERROR_ALREADY_EXISTS) break;
    }
  }
  Handle neu(roh);
  if (!neu.Gueltig()) {
    // A writable file in a directory where nothing new may be created is written in place:
    // that is the only way to replace it at all.
    if (!ersetzt || fehler != ERROR_ACCESS_DENIED) throw fehlschlag(fehler);
    Handle direkt(::CreateFileW(ziel.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!direkt.Gueltig() || !SchreibeAlles(direkt.Get(), inhalt) ||
        ::FlushFileBuffers(direkt.Get()) == 0 || !direkt.Schliesse()) {
      throw fehlschlag(::GetLastError());
    }
    return;
  }
  const auto verwerfe = [&](DWORD grund) {
    neu.Schliesse();
    ::DeleteFileW(temp.c_str());
    return fehlschlag(grund);
  };
  if (!SchreibeAlles(neu.Get(), inhalt) || ::FlushFileBuffers(neu.Get()) == 0) {
    throw verwerfe(::GetLastError());
  }
  if (!neu.Schliesse()) throw verwerfe(::GetLastError());
  // ReplaceFileW keeps what belongs to the old file (its permissions, attributes and creation
  // time); a new file is moved into place with write-through.
  const bool ok =
      ersetzt ? ::ReplaceFileW(ziel.c_str(), temp.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                               nullptr, nullptr) != 0
              : ::MoveFileExW(temp.c_str(), ziel.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
  if (!ok) throw verwerfe(::GetLastError());
}

Namensliste ListeVerzeichnisNamen(const std::string& verzeichnis) {
  Namensliste namen;
  std::wstring muster = LangerPfad(verzeichnis);
  if (muster.empty() || IstGeraet(muster)) return namen;
  if (muster.back() != L'\\' && muster.back() != L'/') muster.push_back(L'\\');
  muster.push_back(L'*');
  WIN32_FIND_DATAW eintrag{};
  HANDLE suche = ::FindFirstFileExW(muster.c_str(), FindExInfoBasic, &eintrag,
                                    FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (suche == INVALID_HANDLE_VALUE) return namen;
  // Subdirectories, hidden and system files are no documents; neither are names beginning
  // with "." (hidden on every other system).
  constexpr DWORD kKeinDokument = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
  std::string name;
  do {
    if ((eintrag.dwFileAttributes & kKeinDokument) != 0 || eintrag.cFileName[0] == L'.') continue;
    NachUtf8(eintrag.cFileName, name);
    namen.Fuege(name);
  } while (::FindNextFileW(suche, &eintrag) != 0);
  ::FindClose(suche);
  namen.Sortiere();
  return namen;
}

Namensliste ListeUnterverzeichnisNamen(const std::string& verzeichnis) {
  Namensliste namen;
  std::wstring muster = LangerPfad(verzeichnis);
  if (muster.empty() || IstGeraet(muster)) return namen;
  if (muster.back() != L'\\' && muster.back() != L'/') muster.push_back(L'\\');
  muster.push_back(L'*');
  WIN32_FIND_DATAW eintrag{};
  HANDLE suche = ::FindFirstFileExW(muster.c_str(), FindExInfoBasic, &eintrag,
                                    FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (suche == INVALID_HANDLE_VALUE) return namen;
  // A link or junction to a folder is not followed, so that a search through the folders cannot
  // run in circles or out of the tree it began in; "." and ".." and hidden names are skipped.
  std::string name;
  do {
    if ((eintrag.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (eintrag.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
        eintrag.cFileName[0] == L'.') {
      continue;
    }
    NachUtf8(eintrag.cFileName, name);
    namen.Fuege(name);
  } while (::FindNextFileW(suche, &eintrag) != 0);
  ::FindClose(suche);
  namen.Sortiere();
  return namen;
}

std::string ProgrammVerzeichnis() {
  std::wstring puffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, puffer.data(), static_cast<DWORD>(puffer.size()));
    if (n == 0) return {};
    if (n < puffer.size()) {
      puffer.resize(n);
      break;
    }
    if (puffer.size() >= 32768) return {};
    puffer.resize(puffer.size() * 2);
  }
  const auto trenner = puffer.find_last_of(L"\\/");
  if (trenner == std::wstring::npos) return {};
  puffer.resize(trenner + 1);
  std::string utf8;
  NachUtf8(puffer, utf8);
  return utf8;
}

std::string AbsoluterPfad(const std::string& pfad) {
  // Absolute already: a drive with its separator (C:\, C:/) or a UNC path (\\server\share).
  const bool laufwerk = pfad.size() >= 3 && pfad[1] == ':' && (pfad[2] == '\\' || pfad[2] == '/');
  const bool unc = pfad.size() >= 2 && (pfad[0] == '\\' || pfad[0] == '/') &&
                   (pfad[1] == '\\' || pfad[1] == '/');
  if (pfad.empty() || laufwerk || unc) return pfad;
  const std::wstring breit = Breit(pfad);
  // A path relative to the current directory gets it in front, ".." and all; one relative to a
  // drive's root or to another drive's directory is resolved by the system.
  if (pfad[0] != '\\' && pfad[0] != '/' && !(pfad.size() >= 2 && pfad[1] == ':')) {
    DWORD n = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring verzeichnis(n, L'\0');
    n = ::GetCurrentDirectoryW(n, verzeichnis.data());
    if (n == 0 || n >= verzeichnis.size()) return pfad;
    verzeichnis.resize(n);
    if (verzeichnis.back() != L'\\' && verzeichnis.back() != L'/') verzeichnis.push_back(L'\\');
    std::string utf8;
    NachUtf8(verzeichnis + breit, utf8);
    return utf8;
  }
  DWORD n = ::GetFullPathNameW(breit.c_str(), 0, nullptr, nullptr);
  std::wstring voll(n, L'\0');
  n = ::GetFullPathNameW(breit.c_str(), n, voll.data(), nullptr);
  if (n == 0 || n >= voll.size()) return pfad;
  voll.resize(n);
  std::string utf8;
  NachUtf8(voll, utf8);
  return utf8;
}

bool StandardfehlerIstTerminal() {
  DWORD modus = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &modus) != 0;
}

bool StandardausgabeIstTerminal() {
  DWORD modus = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &modus) != 0;
}

unsigned Prozessoren() { return std::max(1U, std::thread::hardware_concurrency()); }

Datum SystemHeute() {
  SYSTEMTIME ortszeit{};
  ::GetLocalTime(&ortszeit);
  return DatumAus(ortszeit.wYear, ortszeit.wMonth, ortszeit.wDay);
}

void SchreibeStandardstrom(std::FILE* strom, std::string_view utf8) {
  // Whether a stream is a console is asked once: the protocol may have a million lines.
  const auto konsole = [](std::FILE* f) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(f)));
    DWORD modus = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &modus) != 0 ? handle
                                                                                   : nullptr;
  };
  static const HANDLE ausgabe = konsole(stdout);
  static const HANDLE fehler = konsole(stderr);
  const HANDLE handle = strom == stdout ? ausgabe : strom == stderr ? fehler : nullptr;
  if (handle == nullptr) {
    // A pipe or a file gets the UTF-8 bytes themselves.
    std::fwrite(utf8.data(), 1, utf8.size(), strom);
    return;
  }
  // A console shows Unicode text only through its own API; what stdio buffered goes first.
  std::fflush(strom);
  const std::wstring breit = Breit(utf8);
  std::wstring_view rest = breit;
  while (!rest.empty()) {
    const DWORD stueck = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
    DWORD geschrieben = 0;
    if (::WriteConsoleW(handle, rest.data(), stueck, &geschrieben, nullptr) == 0 ||
        geschrieben == 0) {
      // What the console refused goes the way of a pipe, where a failure shows in the
      // stream's error flag.
      std::string utf8Rest;
      NachUtf8(rest, utf8Rest);
      std::fwrite(utf8Rest.data(), 1, utf8Rest.size(), strom);
      return;
    }
    rest.remove_prefix(geschrieben);
  }
}

}  // namespace vk::platform
