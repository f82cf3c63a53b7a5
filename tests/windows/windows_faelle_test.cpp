// What only Windows has, through the real velaskanter-cli.exe: drive letters and UNC paths,
// paths of more than 260 characters, names without a Windows-1252 form, extensions in either
// letter case, hidden and system files in a document directory, and protocol targets that are
// read-only, locked by another process or devices (NUL, CON).
//
// Every case checks the same small documentation (a photo list and its directory) and compares
// with a reference run that names the inputs relatively: the protocol must be the same but for
// the path texts, which appear as they were given.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "testhilfen.h"
#include "text/ansi.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const std::wstring& breit) { return vk::test::Utf8AusPfad(fs::path(breit)); }

/// How the protocol shows a name: through Windows-1252, so that a character without a form
/// there becomes "?".
std::string Gezeigt(const std::wstring& name) {
  return vk::text::AnsiNachUtf8(vk::text::Utf8NachAnsi(Utf8(name)));
}

std::string LiesBytes(const fs::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

void SchreibeBytes(const fs::path& pfad, std::string_view bytes) {
  std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
  datei.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Ersetze(std::string text, const std::string& alt, const std::string& neu) {
  for (auto pos = text.find(alt); pos != std::string::npos;
       pos = text.find(alt, pos + neu.size())) {
    text.replace(pos, alt.size(), neu);
  }
  return text;
}

/// One argument as the C runtime of the called program splits the command line again.
std::wstring Zitiert(const std::wstring& argument) {
  std::wstring ergebnis = L"\"";
  std::size_t rueckstriche = 0;
  for (const wchar_t z : argument) {
    if (z == L'\\') {
      ++rueckstriche;
      continue;
    }
    ergebnis.append(z == L'"' ? 2 * rueckstriche + 1 : rueckstriche, L'\\');
    rueckstriche = 0;
    ergebnis.push_back(z);
  }
  ergebnis.append(2 * rueckstriche, L'\\');
  ergebnis.push_back(L'"');
  return ergebnis;
}

struct Lauf {
  std::string Ausgabe;
  std::string Fehler;
  DWORD Status = 0xFFFFFFFF;
};

/// Runs velaskanter-cli.exe in the working directory; standard output and error go to files
/// outside it, standard input is NUL.
Lauf Starte(const fs::path& arbeitsverzeichnis, const std::vector<std::wstring>& argumente) {
  static const vk::test::TempVerzeichnis kAblage;
  const fs::path aus = kAblage.Pfad() / L"stdout";
  const fs::path err = kAblage.Pfad() / L"stderr";
  SECURITY_ATTRIBUTES erben{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const auto oeffne = [&](const fs::path& p, DWORD zugriff, DWORD art) {
    return ::CreateFileW(p.c_str(), zugriff, FILE_SHARE_READ | FILE_SHARE_WRITE, &erben, art,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE hAus = oeffne(aus, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE hErr = oeffne(err, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE hEin = oeffne(L"NUL", GENERIC_READ, OPEN_EXISTING);
  STARTUPINFOW start{};
  start.cb = sizeof(start);
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = hEin;
  start.hStdOutput = hAus;
  start.hStdError = hErr;
  std::wstring programm = fs::path(VK_CLI_EXE).make_preferred().wstring();
  std::wstring befehl = Zitiert(programm);
  for (const auto& a : argumente) befehl += L" " + Zitiert(a);
  PROCESS_INFORMATION prozess{};
  Lauf lauf;
  // Wine now and then refuses a start with an internal error before the program runs (seen
  // once in thousands of starts); such a start is tried again, and only a third refusal fails.
  bool gestartet = false;
  for (int versuch = 1; versuch <= 3 && !gestartet; ++versuch) {
    // A fresh copy each time: CreateProcessW may write into the command line it is given.
    std::wstring zeile = befehl;
    gestartet = ::CreateProcessW(programm.c_str(), zeile.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 arbeitsverzeichnis.c_str(), &start, &prozess) != 0;
    if (!gestartet) {
      std::fprintf(stderr, "CreateProcessW failed with %lu (attempt %d)\n", ::GetLastError(),
                   versuch);
      ::Sleep(200);
    }
  }
  if (gestartet) {
    if (::WaitForSingleObject(prozess.hProcess, 120000) != WAIT_OBJECT_0) {
      ::TerminateProcess(prozess.hProcess, 999);
      ADD_FAILURE() << "timeout";
    }
    ::GetExitCodeProcess(prozess.hProcess, &lauf.Status);
    ::CloseHandle(prozess.hThread);
    ::CloseHandle(prozess.hProcess);
  } else {
    ADD_FAILURE() << "velaskanter-cli.exe did not start";
  }
  ::CloseHandle(hEin);
  ::CloseHandle(hAus);
  ::CloseHandle(hErr);
  lauf.Ausgabe = LiesBytes(aus);
  lauf.Fehler = LiesBytes(err);
  return lauf;
}

/// The documentation every case checks: a photo list with one faulty date, and a photo
/// directory with a listed file, a file the list lacks, and a listed file that is missing.
void LegeDokumentationAn(const fs::path& ort, const std::wstring& liste,
                         const std::wstring& verzeichnis) {
  fs::create_directories(ort / verzeichnis);
  SchreibeBytes(ort / liste,
                "Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar\r\n"
                "NW 2023/1047;1;1;Anna Schmidt;12.06.2023;Planum 1 von S\xFC"
                "den\r\n"
                "NW 2023/1047;1;2;Anna Schmidt;12.06.23;Profil A-B\r\n"
                "NW 2023/1047;2;1;Anna Schmidt;13.06.2023;Planum 1\r\n");
  SchreibeBytes(ort / verzeichnis / L"NW_2023_1047_0001_001.jpg", "");
  SchreibeBytes(ort / verzeichnis / L"NW_2023_1047_0001_002.jpg", "");
  SchreibeBytes(ort / verzeichnis / L"NW_2023_1047_0006_001.jpg", "");
}

std::vector<std::wstring> Argumente(const std::wstring& liste, const std::wstring& verzeichnis) {
  return {L"--heute", L"15.12.2026", L"--fotoliste", liste, L"--fotoverzeichnis", verzeichnis};
}

/// The reference: the documentation named relatively, in the directory that holds it.
const Lauf& Referenz() {
  static const Lauf lauf = [] {
    const vk::test::TempVerzeichnis tmp;
    LegeDokumentationAn(tmp.Pfad(), L"Fotoliste.csv", L"Fotos");
    return Starte(tmp.Pfad(), Argumente(L"Fotoliste.csv", L"Fotos"));
  }();
  return lauf;
}

/// The reference with the path texts as a case names them.
std::string ErwartetMit(const std::wstring& liste, const std::wstring& verzeichnisText) {
  std::string text = Referenz().Ausgabe;
  text = Ersetze(text, "Datei Fotoliste.csv", "Datei " + Gezeigt(liste));
  text = Ersetze(text, "Verzeichnis Fotos\\", "Verzeichnis " + Gezeigt(verzeichnisText));
  return text;
}

TEST(WindowsFaelle, TheReferenceFindsTheFaultsOfTheDocumentation) {
  const Lauf& r = Referenz();
  EXPECT_EQ(r.Status, 1u) << r.Fehler;
  EXPECT_EQ(r.Fehler, "");
  for (const char* zeile :
       {"Fehlerprotokoll für Datei Fotoliste.csv\n", "Keine vierstellige Jahreszahl in Datum",
        "Kein Listen-Eintrag zu Fotodatei: NW_2023_1047_0006_001.jpg\n"}) {
    EXPECT_NE(r.Ausgabe.find(zeile), std::string::npos) << zeile << "\n" << r.Ausgabe;
  }
}

// Ways to name the inputs: the protocol is the reference's, with the names as given.
struct Benennung {
  const char* Name;
  // Where the documentation is laid out, from the temporary directory; and how the command
  // line names that place (empty: the case cannot run here).
  std::function<std::wstring(const std::wstring& tmp)> Ort;
  std::function<std::wstring(const std::wstring& ort)> Name_;
  std::wstring ListenDatei;
  std::wstring Verzeichnis;
  // Behind the place's name: the list and the directory on the command line, and the
  // directory as the protocol shows it.
  std::wstring ListenArgument;
  std::wstring VerzeichnisArgument;
  std::wstring VerzeichnisText;
};

std::wstring Unc(const std::wstring& lokal) {
  // Under Wine, scripts/windows.sh shares a local directory as a UNC path and names both;
  // on Windows the administrative share of the drive serves.
  wchar_t freigabe[1024];
  wchar_t ort[1024];
  if (::GetEnvironmentVariableW(L"VELASKANTER_UNC_FREIGABE", freigabe, 1024) > 0 &&
      ::GetEnvironmentVariableW(L"VELASKANTER_UNC_ORT", ort, 1024) > 0) {
    const std::wstring o = ort;
    if (lokal.compare(0, o.size(), o) != 0) return {};
    return freigabe + lokal.substr(o.size());
  }
  if (lokal.size() > 2 && lokal[1] == L':') {
    return L"\\\\localhost\\" + lokal.substr(0, 1) + L"$" + lokal.substr(2);
  }
  return {};
}

std::wstring Gleich(const std::wstring& t) { return t; }

std::wstring Lang(const std::wstring& tmp) {
  // Nested directories until the path is far beyond 260 characters.
  std::wstring pfad = tmp;
  while (pfad.size() < 300) {
    pfad += L"\\Grabungsdokumentation Abschnitt " + std::to_wstring(pfad.size());
  }
  return pfad;
}

class Benennungen : public testing::TestWithParam<Benennung> {};

TEST_P(Benennungen, GiveTheReferenceProtocolWithTheNamesAsGiven) {
  const Benennung& b = GetParam();
  const vk::test::TempVerzeichnis tmp;
  const std::wstring ort = b.Ort(fs::path(tmp.Pfad()).make_preferred().wstring());
  const std::wstring name = b.Name_(ort);
  if (name.empty()) GTEST_SKIP() << "no UNC share on this machine";
  // Laid out with the prefix that lifts the length limit, whatever the case tests.
  LegeDokumentationAn(fs::path(L"\\\\?\\" + ort), b.ListenDatei, b.Verzeichnis);
  const std::wstring liste = name + b.ListenArgument;
  const Lauf lauf = Starte(tmp.Pfad(), Argumente(liste, name + b.VerzeichnisArgument));
  EXPECT_EQ(lauf.Status, 1u) << lauf.Fehler;
  EXPECT_EQ(lauf.Fehler, "");
  EXPECT_EQ(lauf.Ausgabe, ErwartetMit(liste, name + b.VerzeichnisText));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Benennungen,
    testing::Values(Benennung{"Laufwerk", Gleich, Gleich, L"Fotoliste.csv", L"Fotos",
                              L"\\Fotoliste.csv", L"\\Fotos", L"\\Fotos\\"},
                    Benennung{"LaufwerkMitSchraegstrichen", Gleich, Gleich, L"Fotoliste.csv",
                              L"Fotos", L"/Fotoliste.csv", L"/Fotos/", L"/Fotos/"},
                    Benennung{"DateiImVerzeichnis", Gleich, Gleich, L"Fotoliste.csv", L"Fotos",
                              L"\\Fotoliste.csv", L"\\Fotos\\NW_2023_1047_0001_001.jpg",
                              L"\\Fotos\\"},
                    Benennung{"Unc", Gleich, Unc, L"Fotoliste.csv", L"Fotos", L"\\Fotoliste.csv",
                              L"\\Fotos", L"\\Fotos\\"},
                    Benennung{"UeberZweihundertsechzigZeichen", Lang, Gleich, L"Fotoliste.csv",
                              L"Fotos", L"\\Fotoliste.csv", L"\\Fotos", L"\\Fotos\\"},
                    Benennung{"EndungenGross", Gleich, Gleich, L"Fotoliste.csv", L"Fotos",
                              L"\\FOTOLISTE.CSV", L"\\FOTOS", L"\\FOTOS\\"},
                    Benennung{"UmlauteUndZeichenOhneWindows1252Form", Gleich, Gleich,
                              L"Fotoliste \u0141\u00f3d\u017a.csv", L"Fotos S\u00fcd",
                              L"\\Fotoliste \u0141\u00f3d\u017a.csv", L"\\Fotos S\u00fcd",
                              L"\\Fotos S\u00fcd\\"}),
    [](const testing::TestParamInfo<Benennung>& fall) { return std::string(fall.param.Name); });

// The directory with more in it than the reference: what the listing must skip, and names that
// the list cannot mean.
TEST(WindowsFaelle, HiddenAndSystemFilesAndSubdirectoriesAreNoDocuments) {
  const vk::test::TempVerzeichnis tmp;
  LegeDokumentationAn(tmp.Pfad(), L"Fotoliste.csv", L"Fotos");
  const fs::path fotos = tmp.Pfad() / L"Fotos";
  SchreibeBytes(fotos / L"NW_2023_1047_0007_001.jpg", "");
  SchreibeBytes(fotos / L"NW_2023_1047_0008_001.jpg", "");
  ASSERT_NE(
      ::SetFileAttributesW((fotos / L"NW_2023_1047_0007_001.jpg").c_str(), FILE_ATTRIBUTE_HIDDEN),
      0);
  ASSERT_NE(
      ::SetFileAttributesW((fotos / L"NW_2023_1047_0008_001.jpg").c_str(), FILE_ATTRIBUTE_SYSTEM),
      0);
  fs::create_directory(fotos / L"NW_2023_1047_0009_001.jpg");
  const Lauf lauf = Starte(tmp.Pfad(), Argumente(L"Fotoliste.csv", L"Fotos"));
  EXPECT_EQ(lauf.Status, 1u);
  EXPECT_EQ(lauf.Ausgabe, Referenz().Ausgabe);
}

TEST(WindowsFaelle, AFileMatchesItsListRowWhateverTheCaseOfItsExtension) {
  const vk::test::TempVerzeichnis tmp;
  LegeDokumentationAn(tmp.Pfad(), L"Fotoliste.csv", L"Fotos");
  const fs::path fotos = tmp.Pfad() / L"Fotos";
  // Made anew under the other spelling (renaming a name to another case of itself may leave the
  // name as it was).
  for (const auto& [alt, neu] :
       {std::pair{L"NW_2023_1047_0001_002.jpg", L"NW_2023_1047_0001_002.JPG"},
        std::pair{L"NW_2023_1047_0006_001.jpg", L"NW_2023_1047_0006_001.Jpg"}}) {
    fs::remove(fotos / alt);
    SchreibeBytes(fotos / neu, "");
  }
  const Lauf lauf = Starte(tmp.Pfad(), Argumente(L"Fotoliste.csv", L"Fotos"));
  EXPECT_EQ(lauf.Status, 1u);
  EXPECT_EQ(lauf.Ausgabe,
            Ersetze(Referenz().Ausgabe, "NW_2023_1047_0006_001.jpg", "NW_2023_1047_0006_001.Jpg"));
}

TEST(WindowsFaelle, ANameWithoutWindows1252FormIsShownWithAQuestionMark) {
  const vk::test::TempVerzeichnis tmp;
  LegeDokumentationAn(tmp.Pfad(), L"Fotoliste.csv", L"Fotos");
  // The missing photo 2-1, but with a character that has no Windows-1252 form: it is no file
  // of the list and its name is wrong.
  SchreibeBytes(tmp.Pfad() / L"Fotos" / L"NW_2023_1047_0002_001\u0142.jpg", "");
  const Lauf lauf = Starte(tmp.Pfad(), Argumente(L"Fotoliste.csv", L"Fotos"));
  EXPECT_EQ(lauf.Status, 1u);
  EXPECT_NE(lauf.Ausgabe.find("1 Dateiname(n) im falschen Format, Beispiel(e) "
                              "NW_2023_1047_0002_001?.jpg; "),
            std::string::npos)
      << lauf.Ausgabe;
}

// Protocol targets: the protocol is printed all the same; what cannot be written is refused
// with the reason and leaves the old file as it was and nothing beside it.
std::vector<fs::path> Inhalt(const fs::path& verzeichnis) {
  std::vector<fs::path> namen;
  for (const auto& e : fs::directory_iterator(verzeichnis)) namen.push_back(e.path().filename());
  std::sort(namen.begin(), namen.end());
  return namen;
}

TEST(WindowsFaelle, AReadOnlyProtocolIsNotReplaced) {
  const vk::test::TempVerzeichnis tmp;
  LegeDokumentationAn(tmp.Pfad(), L"Fotoliste.csv", L"Fotos");
  const fs::path ziel = tmp.Pfad() / L"protokoll.txt";
  SchreibeBytes(ziel, "alt");
  ASSERT_NE(::SetFileAttributesW(ziel.c_str(), FILE_ATTRIBUTE_READONLY), 0);
  const auto vorher = Inhalt(tmp.Pfad());
  auto argumente = Argumente(L"Fotoliste.csv", L"Fotos");
  argumente.insert(argumente.end(), {L"--protokoll", L"protokoll.txt"});
  const Lauf lauf = Starte(tmp.Pfad(), argumente);
  ::SetFileAttributesW(ziel.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(lauf.Status, 2u);
  EXPECT_EQ(lauf.Ausgabe, Referenz().Ausgabe);
  EXPECT_EQ(lauf.Fehler, "Datei protokoll.txt kann nicht geschrieben werden: Zugriff verweigert\n");
  EXPECT_EQ(LiesBytes(ziel), "alt");
  EXPECT_EQ(Inhalt(tmp.Pfad()), vorher);
}

TEST(WindowsFaelle, AProtocolLockedByAnotherProcessIsNotReplaced) {
  const vk::test::TempVerzeichnis tmp;
  LegeDokumentationAn(tmp.Pfad(), L"Fotoliste.csv", L"Fotos");
  const fs::path ziel = tmp.Pfad() / L"protokoll.txt";
  SchreibeBytes(ziel, "alt");
  const auto vorher = Inhalt(tmp.Pfad());
  // Open without sharing, as an editor holding the file does.
  HANDLE sperre = ::CreateFileW(ziel.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(sperre, INVALID_HANDLE_VALUE);
  auto argumente = Argumente(L"Fotoliste.csv", L"Fotos");
  argumente.insert(argumente.end(), {L"--protokoll", L"protokoll.txt"});
  const Lauf lauf = Starte(tmp.Pfad(), argumente);
  ::CloseHandle(sperre);
  EXPECT_EQ(lauf.Status, 2u);
  EXPECT_EQ(lauf.Ausgabe, Referenz().Ausgabe);
  EXPECT_EQ(lauf.Fehler,
            "Datei protokoll.txt kann nicht geschrieben werden: Die Datei wird von einem anderen "
            "Prozess verwendet\n");
  EXPECT_EQ(LiesBytes(ziel), "alt");
  EXPECT_EQ(Inhalt(tmp.Pfad()), vorher);
}

TEST(WindowsFaelle, TheProtocolGoesToItsTargetWhateverTheName) {
  const vk::test::TempVerzeichnis tmp;
  LegeDokumentationAn(tmp.Pfad(), L"Fotoliste.csv", L"Fotos");
  // A name with umlauts and a character without Windows-1252 form, given without extension.
  auto argumente = Argumente(L"Fotoliste.csv", L"Fotos");
  argumente.insert(argumente.end(), {L"--protokoll", L"Pr\u00fcfung \u0141"});
  const Lauf lauf = Starte(tmp.Pfad(), argumente);
  EXPECT_EQ(lauf.Status, 1u) << lauf.Fehler;
  const std::string gespeichert = LiesBytes(tmp.Pfad() / L"Pr\u00fcfung \u0141.txt");
  EXPECT_EQ(vk::text::AnsiNachUtf8(Ersetze(gespeichert, "\r\n", "\n")), Referenz().Ausgabe);
}

TEST(WindowsFaelle, NulAsProtocolTakesItAndCreatesNoFile) {
  const vk::test::TempVerzeichnis tmp;
  LegeDokumentationAn(tmp.Pfad(), L"Fotoliste.csv", L"Fotos");
  const auto vorher = Inhalt(tmp.Pfad());
  for (const wchar_t* name : {L"NUL", L"nul"}) {
    auto argumente = Argumente(L"Fotoliste.csv", L"Fotos");
    argumente.insert(argumente.end(), {L"--protokoll", name});
    const Lauf lauf = Starte(tmp.Pfad(), argumente);
    EXPECT_EQ(lauf.Status, 1u) << lauf.Fehler;
    EXPECT_EQ(lauf.Fehler, "");
    EXPECT_EQ(lauf.Ausgabe, Referenz().Ausgabe);
    EXPECT_EQ(Inhalt(tmp.Pfad()), vorher);
  }
}

TEST(WindowsFaelle, ConAsProtocolCreatesNoFile) {
  const vk::test::TempVerzeichnis tmp;
  LegeDokumentationAn(tmp.Pfad(), L"Fotoliste.csv", L"Fotos");
  const auto vorher = Inhalt(tmp.Pfad());
  auto argumente = Argumente(L"Fotoliste.csv", L"Fotos");
  argumente.insert(argumente.end(), {L"--protokoll", L"CON"});
  const Lauf lauf = Starte(tmp.Pfad(), argumente);
  // Without a console there is nothing to write to: refused with the reason. With one, the
  // protocol appears there.
  if (lauf.Status == 2u) {
    EXPECT_EQ(lauf.Fehler.rfind("Datei CON kann nicht geschrieben werden: ", 0), 0u) << lauf.Fehler;
  } else {
    EXPECT_EQ(lauf.Status, 1u);
    EXPECT_EQ(lauf.Fehler, "");
  }
  EXPECT_EQ(lauf.Ausgabe, Referenz().Ausgabe);
  EXPECT_EQ(Inhalt(tmp.Pfad()), vorher);
}

}  // namespace
