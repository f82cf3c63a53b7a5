// The check run with a second thread gives exactly the protocol of the run on one thread, also
// when its lines are handed out while it goes on: for thousands of documentations made from the
// two example documentations by random changes (rows changed, dropped, repeated and swapped,
// files missing or added, inputs left out or missing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/datum.h"
#include "run/pruefung.h"
#include "testhilfen.h"
#include "text/ansi.h"

namespace vk::run {
namespace {

namespace fs = std::filesystem;

// The order of both arrays is a rule of the file: LiesVorlage fills a Vorlage in this order, and
// ErzeugeDokumentation picks entries by number. A list moved here would land in the wrong field of
// the request.
const char* const kListen[] = {"Stellenkatalog.csv",  "Fotoliste.csv",       "Funde.csv",
                               "Fundabbildungen.csv", "Zeichenblaetter.csv", "Stellenkarten.csv"};
const char* const kVerzeichnisse[] = {"Fotos", "Fundabbildungen", "Zeichenblaetter",
                                      "Stellenkarten"};

/// The lines of a file (CR LF) and the names in a directory of one example documentation.
struct Vorlage {
  std::vector<std::vector<std::string>> Listen;
  // Sorted by name, in the order of kVerzeichnisse.
  std::vector<std::vector<std::string>> Verzeichnisse;
};

// A list file that cannot be opened gives an empty entry, as getline fails at once; a missing
// directory makes directory_iterator throw and ends the test.
Vorlage LiesVorlage(const fs::path& ordner) {
  Vorlage vorlage;
  for (const char* liste : kListen) {
    std::ifstream datei(ordner / liste, std::ios::binary);
    std::vector<std::string> zeilen;
    std::string zeile;
    while (std::getline(datei, zeile)) {
      // getline takes away only the LF and the binary mode keeps the CR. Schreibe puts CR LF after
      // every line, so a CR kept here would be doubled.
      if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
      zeilen.push_back(zeile);
    }
    vorlage.Listen.push_back(zeilen);
  }
  for (const char* verzeichnis : kVerzeichnisse) {
    std::vector<std::string> namen;
    for (const auto& eintrag : fs::directory_iterator(ordner / verzeichnis)) {
      namen.push_back(eintrag.path().filename().string());
    }
    // directory_iterator gives no fixed order. Sorted, an index drawn later means the same file on
    // every machine, which keeps the random cases repeatable.
    std::sort(namen.begin(), namen.end());
    vorlage.Verzeichnisse.push_back(namen);
  }
  return vorlage;
}

/// Values that pass or break the rules of many fields.
const std::vector<std::string>& Werte() {
  // Some values hold a separator or an unpaired quote on purpose. Put in as one field, such a
  // value can shift the fields behind it or leave a quote open to the end of the row.
  static const std::vector<std::string> werte = {
      "",
      "0",
      "1",
      "2",
      "3",
      "-4",
      "x",
      "X",
      "12.06.2023",
      "31.02.2023",
      "01.01.2030",
      "12.06.23",
      "2023-06-12",
      "Eva",
      "Anna Schmidt",
      "Schmidt, Anna",
      "Firma Foto",
      "A. Schmidt",
      "NW 2023/1047",
      "NW 2023/1048",
      "NW 2023-1047",
      "NW 2019/1047",
      "352410,5",
      "352410.5",
      "5712340,8",
      "900",
      "54,10",
      "Keramik",
      "Keramic",
      "Scherbe",
      test::Ansi("Römische Kaiserzeit"),
      "Bronzezeit",
      "gut",
      "Gut",
      "1-1",
      "1-1, 2-2",
      "\"Grube; Keramik\"",
      "\"offen",
      "a\"b",
      std::string(260, 'k'),
  };
  return werte;
}

// Names to add to any of the four directories, whichever it is, so a name that fits one of them
// also turns up where it does not belong.
const std::vector<std::string>& Dateinamen() {
  static const std::vector<std::string> namen = {
      "NW_2023_1047_0009_001.jpg",
      "nw_2023_1047_0001_001.JPG",
      "falsch.jpg",
      "notiz.txt",
      "NW_2023_1047_0001_001.tif",
      "NW_2023_1047_St0009.pdf",
      "NW_2023_1047_Z0009_001.tif",
      "NW_2023_1047_0001_001_001_03.jpg",
      ".versteckt.jpg",
      "NW_2023_1047_0002_001.jpg",
      "NW_2023_1047_St0001_001.pdf",
      "NW_2023_1047_0004_003_001_01.jpg",
  };
  return namen;
}

// Splits at every semicolon and knows no quotes: "a;;b" gives three fields, "a;" two and an empty
// row one empty field. The result is never empty, so an index drawn from its size is valid.
std::vector<std::string> Felder(const std::string& zeile) {
  std::vector<std::string> felder(1);
  for (const char c : zeile) {
    if (c == ';') {
      felder.emplace_back();
    } else {
      felder.back().push_back(c);
    }
  }
  return felder;
}

// The reverse of Felder. As neither treats quotes specially, splitting and joining an untouched
// row gives back the same bytes.
std::string Zeile(const std::vector<std::string>& felder) {
  std::string zeile;
  for (std::size_t i = 0; i < felder.size(); ++i) {
    if (i > 0) zeile.push_back(';');
    zeile += felder[i];
  }
  return zeile;
}

// One generator is handed by reference through all the steps, so the seed and the order of the
// draws fix every case. A draw added or removed anywhere changes all cases after it. The output of
// mt19937 is set by the standard, while that of the library's distributions is not; the plain
// modulo keeps the cases equal on all platforms.
class Zufall {
 public:
  explicit Zufall(std::uint32_t saat) : mMaschine(saat) {}
  // Gives 0 to n - 1. For n == 0 it gives 0 without a draw, which avoids the modulo by zero; the
  // caller must then not use the result as an index.
  std::size_t Bis(std::size_t n) { return n == 0 ? 0 : mMaschine() % n; }
  // The remainder is 0 to 99, so Mal(15) is true for 0 to 14.
  bool Mal(int prozent) { return static_cast<int>(mMaschine() % 100) < prozent; }

 private:
  std::mt19937 mMaschine;
};

// Works on its own copy, so the template stays as it was read. In 40 of 100 cases the list is left
// alone, otherwise one to three changes follow, each made on the result of the one before.
std::vector<std::string> VeraendereListe(std::vector<std::string> zeilen, Zufall& z) {
  if (z.Mal(40)) return zeilen;
  const std::size_t aenderungen = 1 + z.Bis(3);
  // A change can empty the list. The loop must end then, because the index 0 drawn for an empty
  // list would point at no row.
  for (std::size_t a = 0; a < aenderungen && !zeilen.empty(); ++a) {
    const std::size_t i = z.Bis(zeilen.size());
    // Of eight equally likely numbers, 0 to 2 set a field to a value from Werte, 3 to 6 each stand
    // for one change of rows, and 7 copies a field. Row 0 can be hit like any other, so the header
    // gets damaged too.
    switch (z.Bis(8)) {
      case 0:
      case 1:
      case 2: {
        std::vector<std::string> felder = Felder(zeilen[i]);
        felder[z.Bis(felder.size())] = Werte()[z.Bis(Werte().size())];
        zeilen[i] = Zeile(felder);
        break;
      }
      case 3:
        zeilen.erase(zeilen.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      case 4:
        // The copy stands directly beside its original. insert may be given an element of the same
        // vector.
        zeilen.insert(zeilen.begin() + static_cast<std::ptrdiff_t>(i), zeilen[i]);
        break;
      case 5:
        // Both indexes can be the same, which leaves the list unchanged.
        std::swap(zeilen[i], zeilen[z.Bis(zeilen.size())]);
        break;
      case 6:
        // Keeps at most the first two rows. A size of 0 gives an empty file, and a list shorter
        // than the drawn size is filled up with empty rows.
        zeilen.resize(z.Bis(3));
        break;
      default: {
        // A field taken over from another row of the same list.
        std::vector<std::string> felder = Felder(zeilen[i]);
        const std::vector<std::string> andere = Felder(zeilen[z.Bis(zeilen.size())]);
        const std::size_t f = z.Bis(felder.size());
        // The other row may have fewer fields, for instance after a shortened or empty row; the
        // field then keeps its value.
        if (f < andere.size()) felder[f] = andere[f];
        zeilen[i] = Zeile(felder);
        break;
      }
    }
  }
  return zeilen;
}

// Half of the directories stay as they are and a tenth of the rest, 5 of 100 overall, become
// empty. The others get one to three changes.
std::vector<std::string> VeraendereVerzeichnis(std::vector<std::string> namen, Zufall& z) {
  if (z.Mal(50)) return namen;
  if (z.Mal(10)) return {};
  const std::size_t aenderungen = 1 + z.Bis(3);
  for (std::size_t a = 0; a < aenderungen; ++a) {
    // An empty directory can only gain a name; the first condition also keeps Bis from being asked
    // for an index into nothing.
    if (!namen.empty() && z.Mal(50)) {
      namen.erase(namen.begin() + static_cast<std::ptrdiff_t>(z.Bis(namen.size())));
    } else {
      namen.push_back(Dateinamen()[z.Bis(Dateinamen().size())]);
    }
  }
  return namen;
}

// Each case writes to the same six paths, so the old content has to go. The binary mode keeps
// Windows from turning the LF into a second CR LF.
void Schreibe(const fs::path& pfad, const std::vector<std::string>& zeilen) {
  std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
  for (const std::string& zeile : zeilen) datei << zeile << "\r\n";
}

/// Writes the four document directories of each variant once: variant v lies in ordner/v.
void ErzeugeVerzeichnisse(const fs::path& ordner, const Vorlage vorlagen[2], std::size_t varianten,
                          Zufall& z) {
  for (std::size_t v = 0; v < varianten; ++v) {
    for (std::size_t i = 0; i < std::size(kVerzeichnisse); ++i) {
      const fs::path verzeichnis = ordner / std::to_string(v) / kVerzeichnisse[i];
      fs::create_directories(verzeichnis);
      // Variant 0 holds the files of the valid example unchanged.
      std::vector<std::string> namen = vorlagen[v == 0 ? 0 : z.Bis(2)].Verzeichnisse[i];
      if (v > 0) namen = VeraendereVerzeichnis(namen, z);
      // The temporary stream creates an empty file and closes it at once. A name that occurs twice
      // just opens the same file again.
      for (const std::string& name : namen) std::ofstream(verzeichnis / name, std::ios::binary);
    }
  }
}

/// Writes the lists of one random documentation into ordner and returns the request for it,
/// with the directories of one of the variants. A clean documentation is the valid example
/// itself, of which only some inputs are named.
PruefAuftragRec ErzeugeDokumentation(const fs::path& ordner, const Vorlage vorlagen[2],
                                     std::size_t varianten, Zufall& z,
                                     Laufeinstellungen& einstellungen) {
  // Drawn first, because all later choices depend on it: a clean case skips the changes, the false
  // paths and the switched-off settings, but may still leave inputs out.
  const bool sauber = z.Mal(15);
  for (std::size_t i = 0; i < std::size(kListen); ++i) {
    Schreibe(ordner / kListen[i],
             sauber ? vorlagen[0].Listen[i] : VeraendereListe(vorlagen[z.Bis(2)].Listen[i], z));
  }
  const fs::path verzeichnisse = ordner / std::to_string(sauber ? 0 : z.Bis(varianten));
  // Each input named, mostly, at times as a file that does not exist or a directory field that
  // names no directory.
  const auto datei = [&](const char* name) -> std::string {
    // An input left out is an empty string. This also happens in a clean case.
    if (z.Mal(25)) return {};
    // Nothing writes a file of this name, so the path leads nowhere.
    if (!sauber && z.Mal(3)) return (ordner / "fehlt.csv").string();
    return (ordner / name).string();
  };
  // Takes the list field already drawn: without a list its directory is left out as well. So each
  // list has to be set before its directory below.
  const auto verzeichnis = [&](const std::string& liste, const char* name) -> std::string {
    if (liste.empty() || z.Mal(15)) return {};
    // The loop above has written this file, so the path exists but is no directory.
    if (!sauber && z.Mal(4)) return (ordner / "Funde.csv").string();
    if (!sauber && z.Mal(3)) return (ordner / "keins" / "").string();
    return (verzeichnisse / name).string();
  };
  PruefAuftragRec a;
  a.StellenDatei = datei(kListen[0]);
  a.Fotodatei = datei(kListen[1]);
  a.FotoVerz = verzeichnis(a.Fotodatei, kVerzeichnisse[0]);
  a.Funddaten = datei(kListen[2]);
  a.FundfotoListe = datei(kListen[3]);
  a.FundFotoVerz = verzeichnis(a.FundfotoListe, kVerzeichnisse[1]);
  a.ZblListe = datei(kListen[4]);
  a.ZblVerz = verzeichnis(a.ZblListe, kVerzeichnisse[2]);
  a.StelkartListe = datei(kListen[5]);
  a.StkrtVerz = verzeichnis(a.StelkartListe, kVerzeichnisse[3]);
  a.ZORBegriffe = sauber || !z.Mal(5);
  // A second result besides the request. The caller uses the same settings for both runs, so they
  // differ only in threads and in the handing out of lines.
  einstellungen.CSVParameter.FeldnamenInErsterZeile = sauber || !z.Mal(5);
  return a;
}

/// Collects the lines handed out.
struct Sammler : protocol::Zeilenabnehmer {
  protocol::Zeilenliste Zeilen;
  void Nimm(const protocol::Zeilenliste& zeilen) override { Zeilen.HaengeAn(zeilen); }
};

// The protocols come separately, as the lines of a streamed run lie partly outside its result.
// Sizes are compared before each loop, which keeps the index valid for both sides. A failed ASSERT
// leaves only this function; the test goes on with the next case.
void PruefeGleich(const Pruefergebnis& a, const protocol::Zeilenliste& protokollA,
                  const Pruefergebnis& b, const protocol::Zeilenliste& protokollB,
                  const std::string& fall) {
  ASSERT_EQ(a.Ausgang, b.Ausgang) << fall;
  ASSERT_EQ(a.Meldung, b.Meldung) << fall;
  ASSERT_EQ(protokollA, protokollB) << fall;
  ASSERT_EQ(a.Befunde.size(), b.Befunde.size()) << fall;
  for (std::size_t i = 0; i < a.Befunde.size(); ++i) {
    const protocol::Befund& x = a.Befunde[i];
    const protocol::Befund& y = b.Befunde[i];
    // Compares the names pointed at, since the two runs need not share the objects. Datei must not
    // be null in any finding.
    ASSERT_EQ(*x.Datei, *y.Datei) << fall << " Befund " << i;
    ASSERT_EQ(x.ZeilenNr, y.ZeilenNr) << fall << " Befund " << i;
    ASSERT_EQ(x.Meldungszeile, y.Meldungszeile) << fall << " Befund " << i;
    ASSERT_EQ(x.HatZeile, y.HatZeile) << fall << " Befund " << i;
    ASSERT_EQ(x.Zusatzzeilen, y.Zusatzzeilen) << fall << " Befund " << i;
  }
  ASSERT_EQ(a.Gruppen.size(), b.Gruppen.size()) << fall;
  for (std::size_t i = 0; i < a.Gruppen.size(); ++i) {
    const protocol::Gruppe& x = a.Gruppen[i];
    const protocol::Gruppe& y = b.Gruppen[i];
    ASSERT_EQ(x.Kopfzeile, y.Kopfzeile) << fall << " Gruppe " << i;
    ASSERT_EQ(x.Verzeichnis, y.Verzeichnis) << fall << " Gruppe " << i;
    ASSERT_EQ(x.Warnungen, y.Warnungen) << fall << " Gruppe " << i;
    ASSERT_EQ(x.ErsterBefund, y.ErsterBefund) << fall << " Gruppe " << i;
    ASSERT_EQ(x.ErsteZeile, y.ErsteZeile) << fall << " Gruppe " << i;
    ASSERT_EQ(x.Anzahl, y.Anzahl) << fall << " Gruppe " << i;
    ASSERT_EQ(x.VerzeichnisName, y.VerzeichnisName) << fall << " Gruppe " << i;
  }
  // The record of each step: what it wrote and what it read.
  ASSERT_EQ(a.Schritte.size(), b.Schritte.size()) << fall;
  for (std::size_t i = 0; i < a.Schritte.size(); ++i) {
    const Pruefschritt& x = a.Schritte[i];
    const Pruefschritt& y = b.Schritte[i];
    ASSERT_EQ(x.Eingabe, y.Eingabe) << fall << " Schritt " << i;
    ASSERT_EQ(x.ErsterBefund, y.ErsterBefund) << fall << " Schritt " << i;
    ASSERT_EQ(x.BefundEnde, y.BefundEnde) << fall << " Schritt " << i;
    ASSERT_EQ(x.ErsteGruppe, y.ErsteGruppe) << fall << " Schritt " << i;
    ASSERT_EQ(x.GruppenEnde, y.GruppenEnde) << fall << " Schritt " << i;
    ASSERT_EQ(x.Fehler, y.Fehler) << fall << " Schritt " << i;
    ASSERT_EQ(x.VerzeichnisPfad, y.VerzeichnisPfad) << fall << " Schritt " << i;
    ASSERT_EQ(x.VerzeichnisDateien, y.VerzeichnisDateien) << fall << " Schritt " << i;
    ASSERT_EQ(x.IstFundliste, y.IstFundliste) << fall << " Schritt " << i;
    ASSERT_EQ(x.Dateien.size(), y.Dateien.size()) << fall << " Schritt " << i;
    for (std::size_t d = 0; d < x.Dateien.size(); ++d) {
      ASSERT_EQ(x.Dateien[d].Pfad, y.Dateien[d].Pfad) << fall << " Schritt " << i;
      ASSERT_EQ(x.Dateien[d].Zeilen, y.Dateien[d].Zeilen) << fall << " Schritt " << i;
      ASSERT_EQ(x.Dateien[d].Bytes, y.Dateien[d].Bytes) << fall << " Schritt " << i;
      ASSERT_EQ(x.Dateien[d].Hinweis.Text, y.Dateien[d].Hinweis.Text) << fall << " Schritt " << i;
    }
  }
  ASSERT_EQ(a.Zusammenfassung.has_value(), b.Zusammenfassung.has_value()) << fall;
  if (a.Zusammenfassung) {
    const Zusammenfassung& x = *a.Zusammenfassung;
    const Zusammenfassung& y = *b.Zusammenfassung;
    ASSERT_EQ(x.Projektion, y.Projektion) << fall;
    ASSERT_EQ(x.Aktivitaeten, y.Aktivitaeten) << fall;
    ASSERT_EQ(x.Bearbeitung.Von, y.Bearbeitung.Von) << fall;
    ASSERT_EQ(x.Bearbeitung.Bis, y.Bearbeitung.Bis) << fall;
    ASSERT_EQ(x.FotoDatum.Von, y.FotoDatum.Von) << fall;
    ASSERT_EQ(x.FotoDatum.Bis, y.FotoDatum.Bis) << fall;
    ASSERT_EQ(x.StellenOhneFoto, y.StellenOhneFoto) << fall;
    ASSERT_EQ(x.FotosZuStelle1, y.FotosZuStelle1) << fall;
  }
}

TEST(Faeden, ParallelAndStreamedRunsGiveTheProtocolOfTheRunOnOneThread) {
  const fs::path beispiele = fs::path(VK_QUELLVERZEICHNIS) / "examples";
  // The order matters: index 0 has to be the valid example, on which variant 0 and the clean cases
  // are built.
  const Vorlage vorlagen[2] = {LiesVorlage(beispiele / "fehlerfrei"),
                               LiesVorlage(beispiele / "fehlerhaft")};
  test::TempVerzeichnis tmp;
  Zufall z(2024);
  constexpr std::size_t kVarianten = 40;
  // Draws from the same generator before the first case, so another number of variants changes all
  // the cases as well.
  ErzeugeVerzeichnisse(tmp.Pfad(), vorlagen, kVarianten, z);
  std::size_t protokolle = 0;
  std::size_t fehlerfrei = 0;
  for (int fall = 0; fall < 10000; ++fall) {
    // Made anew for each case, so that neither the header setting nor the pointer to the collector
    // of the last case is carried over.
    Laufeinstellungen einstellungen;
    einstellungen.BegriffslistenVerzeichnis = test::DatenVerzeichnis();
    // A fixed day keeps the result independent of the day of the test; 01.01.2030 from Werte stays
    // in the future.
    einstellungen.Heute = *platform::LiesDatum("15.12.2026", 2000);
    const PruefAuftragRec auftrag =
        ErzeugeDokumentation(tmp.Pfad(), vorlagen, kVarianten, z, einstellungen);
    const std::string name = "Fall " + std::to_string(fall);

    einstellungen.Faeden = 1;
    const Pruefergebnis folge = PruefeDokumentation(auftrag, einstellungen);
    // Every other run hands its lines out while it goes on.
    einstellungen.Faeden = 2;
    Sammler sammler;
    // Odd cases stream, even ones do not, so both ways run about 5000 times with two threads.
    if (fall % 2 == 1) einstellungen.Zeilenausgabe = &sammler;
    const Pruefergebnis parallel = PruefeDokumentation(auftrag, einstellungen);
    // What was not handed out is still in the result and follows the lines already collected. In
    // an even case that is the whole protocol. Both parts together must equal the protocol of the
    // first run, with no line lost, doubled or moved.
    sammler.Zeilen.HaengeAn(parallel.Protokoll);
    // A run that ends early has handed out nothing: every named file is there and opens.
    if (!parallel.ProtokollAnzeigen()) {
      ASSERT_TRUE(sammler.Zeilen.empty()) << name;
    }
    PruefeGleich(folge, folge.Protokoll, parallel, sammler.Zeilen, name);
    protokolle += folge.ProtokollAnzeigen() ? 1 : 0;
    fehlerfrei += folge.Ausgang == Ausgang::keineFehler ? 1 : 0;
  }
  // The documentations reach every outcome: refused or ended early, with and without errors.
  EXPECT_GT(protokolle, 3000u);
  // More than 1000 of the 10000 cases must end without a protocol. The bounds guard the generator:
  // if nearly all cases ended alike, the comparison would prove little.
  EXPECT_LT(protokolle, 9000u);
  EXPECT_GT(fehlerfrei, 300u);
}

}  // namespace
}  // namespace vk::run
