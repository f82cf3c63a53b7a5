// Writes a documentation of a given size in Windows-1252: a feature catalogue, the four document
// lists with their directories and a Fundliste. With --fehlerhaft every tenth row of each file is
// faulty, each list rotating through several kinds of fault; with --alle-fehlerhaft every row is.
// --zeilenlastig writes only the catalogue, the photo list with its photos and the find data;
// --nur-katalog only the catalogue.
//
// Usage: vk_erzeuge_dokumentation ZIEL [--stellen N] [--fotos K] [--funde F] [--fehlerhaft]
//        [--alle-fehlerhaft] [--zeilenlastig] [--nur-katalog] [--ohne-dateien]

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Collects rows in memory and passes them to the stream in blocks of about 1 MiB. The destructor
// writes what is left, so a list is complete on disk only after its Ausgabe has gone out of scope;
// this is why main gives each list its own block or call. A file that cannot be opened ends the
// program with status 2, so Datei is not null afterwards.
struct Ausgabe {
  std::FILE* Datei;
  std::string Puffer;
  explicit Ausgabe(const std::string& pfad) : Datei(std::fopen(pfad.c_str(), "wb")) {
    if (Datei == nullptr) {
      std::perror(pfad.c_str());
      std::exit(2);
    }
  }
  ~Ausgabe() {
    Leere();
    std::fclose(Datei);
  }
  // Bytes go out unconverted, so callers pass text that is already Windows-1252. The size is
  // tested after appending, so the buffer can exceed 1 MiB by the last row.
  void Zeile(const std::string& z) {
    Puffer += z;
    Puffer += "\r\n";
    if (Puffer.size() > (1 << 20)) Leere();
  }
  void Leere() {
    std::fwrite(Puffer.data(), 1, Puffer.size(), Datei);
    Puffer.clear();
  }
};

// Makes an empty file, or empties an existing one: only the name matters to the lists. The
// directory must exist already, as open does not create it.
void LegeDateiAn(const std::string& pfad) {
  const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    std::perror(pfad.c_str());
    std::exit(2);
  }
  ::close(fd);
}

// Creates a directory and the missing directories above it.
void LegeVerzeichnisAn(const std::string& pfad) {
  // The search starts at 1 so that the slash of an absolute path is not taken for an empty name.
  // "/a/b/c" makes "/a" and "/a/b" here and "/a/b/c" below. Results are ignored because the upper
  // directories usually exist; if one is really missing, the last mkdir fails and reports it.
  for (std::size_t pos = pfad.find('/', 1); pos != std::string::npos;
       pos = pfad.find('/', pos + 1)) {
    ::mkdir(pfad.substr(0, pos).c_str(), 0755);
  }
  // EEXIST is accepted so that a second run can write into the same target.
  if (::mkdir(pfad.c_str(), 0755) != 0 && errno != EEXIST) {
    std::perror(pfad.c_str());
    std::exit(2);
  }
}

// Pads with zeros on the left and never shortens: Null(7, 4) gives "0007", Null(12345, 4) gives
// "12345".
std::string Null(long zahl, int breite) {
  std::string text = std::to_string(zahl);
  if (static_cast<int>(text.size()) < breite) text.insert(0, breite - text.size(), '0');
  return text;
}

// Keeps feature numbers between 1 and 9000, so they fit the four digits used in the file names.
constexpr long kStellenJeAktivitaet = 9000;

// The activity of the i-th feature (counted from 0) and its number inside the activity.
std::string Aktivitaet(long i) {
  // Integer division: i = 0 to 8999 give "NW 2020/1000", i = 9000 gives "NW 2020/1001", where
  // Stelle starts again at 1.
  return "NW 2020/" + std::to_string(1000 + i / kStellenJeAktivitaet);
}
// The same activity as it stands in file names, where a slash is not possible. The number must be
// computed as in Aktivitaet, or rows and files no longer match.
std::string Praefix(long i) { return "NW_2020_" + std::to_string(1000 + i / kStellenJeAktivitaet); }
long Stelle(long i) { return i % kStellenJeAktivitaet + 1; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "Aufruf: vk_erzeuge_dokumentation ZIEL [--stellen N] [--fotos K] [--funde F] "
                 "[--fehlerhaft] [--alle-fehlerhaft] [--zeilenlastig] [--nur-katalog] "
                 "[--ohne-dateien]\n");
    return 64;
  }
  const std::string ziel = argv[1];
  long stellen = 100000;
  long fotos = 3;
  long funde = 3;
  bool fehlerhaft = false;
  bool alleFehlerhaft = false;
  bool zeilenlastig = false;
  bool nurKatalog = false;
  bool dateien = true;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that takes a value but stands last fails the i + 1 test and ends in the branch for
    // unknown arguments, with status 64. atol turns text that is no number into 0, which leaves a
    // list with its header only.
    if (a == "--stellen" && i + 1 < argc)
      stellen = std::atol(argv[++i]);
    else if (a == "--fotos" && i + 1 < argc)
      fotos = std::atol(argv[++i]);
    else if (a == "--funde" && i + 1 < argc)
      funde = std::atol(argv[++i]);
    else if (a == "--fehlerhaft")
      fehlerhaft = true;
    else if (a == "--alle-fehlerhaft")
      fehlerhaft = alleFehlerhaft = true;
    else if (a == "--zeilenlastig")
      zeilenlastig = true;
    else if (a == "--nur-katalog")
      nurKatalog = true;
    else if (a == "--ohne-dateien")
      dateien = false;
    else {
      std::fprintf(stderr, "unbekanntes Argument: %s\n", a.c_str());
      return 64;
    }
  }
  LegeVerzeichnisAn(ziel);
  if (!nurKatalog) LegeVerzeichnisAn(ziel + "/Fotos");
  if (!nurKatalog && !zeilenlastig) {
    for (const char* unter : {"/Fundabbildungen", "/Zeichenblaetter", "/Stellenkarten"}) {
      LegeVerzeichnisAn(ziel + unter);
    }
  }
  // Every tenth row (or every row) is faulty; the kind of fault rotates per list.
  auto fehler = [&](long zeile, int arten) -> int {
    if (alleFehlerhaft) return static_cast<int>(zeile % arten);
    // Rows count from 0, so the faulty ones are 9, 19, 29 and so on; -1 matches no case label and
    // leaves the row as it is.
    if (!fehlerhaft || zeile % 10 != 9) return -1;
    // Dividing by 10 first moves on one kind per faulty row: with five kinds, row 9 gives 0, row
    // 19 gives 1 and row 59 gives 0 again. zeile % arten alone would give 4 for each of them.
    return static_cast<int>((zeile / 10) % arten);
  };

  {
    Ausgabe k(ziel + "/Stellenkatalog.csv");
    k.Zeile(
        "Aktivitaet;StellenNr;BefundKode;BefAnsprac;Datkode;Datierung;KeinBefund;RestBefund;"
        "Rechts;RechtsBis;Hoch;HochBis;TiefeOK;TiefeUK;Planum;Profil;Sichtbar;Zeichnung;"
        "Kommentar;Bearbeiter;Datum");
    for (long i = 0; i < stellen; ++i) {
      const long s = Stelle(i);
      // Repeats after 100,000 features. Funde.csv uses the same formulas for Rechts and Hoch, so
      // an ordinary find carries the coordinates of its feature.
      const long r = 300000 + (i % 100000);
      std::string sichtbar = "gut";
      std::string datierung = "Bronzezeit";
      std::string datum = "12.06.2020";
      // Fills two columns, TiefeOK and TiefeUK, so a replacement must hold exactly one semicolon.
      // Case 3 swaps the two values.
      std::string tiefe = "54,20;53,85";
      std::string bearbeiter = "Anna Schmidt";
      switch (fehler(i, 5)) {
        case 0:
          sichtbar = "Gut";
          break;
        case 1:
          // F6 is the Windows-1252 byte for ö. The escape ends there because the next letter, m,
          // is no hex digit.
          datierung = "R\xF6merzeit";
          break;
        case 2:
          datum = "31.02.2020";
          break;
        case 3:
          tiefe = "53,85;54,20";
          break;
        case 4:
          // This kind changes three columns of one row at once. The comma needs no quotes, since
          // the separator is a semicolon.
          bearbeiter = "Schmidt, Anna";
          sichtbar = "sehr gut";
          datum = "12.06.20";
          break;
        default:
          break;
      }
      // The order must follow the 21 columns of the header, empty ones included. The description
      // contains semicolons and therefore stands in quotes.
      k.Zeile(Aktivitaet(i) + ";" + std::to_string(s) + ";;\"Grube; Keramik; verf\xFCllt\";;" +
              datierung + ";;;" + std::to_string(r) + ";" + std::to_string(r + 2) + ";" +
              std::to_string(5700000 + i % 50000) + ";" + std::to_string(5700002 + i % 50000) +
              ";" + tiefe + ";Planum 1;;" + sichtbar + ";" + std::to_string(s) + "-1;;" +
              bearbeiter + ";" + datum);
    }
  }
  if (nurKatalog) return 0;
  {
    Ausgabe f(ziel + "/Fotoliste.csv");
    f.Zeile("Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar");
    // Counts photos across all features, not within one. With three photos each, row 9 is the
    // first photo of the feature with i = 3.
    long zeile = 0;
    for (long i = 0; i < stellen; ++i) {
      for (long p = 1; p <= fotos; ++p, ++zeile) {
        std::string datum = "12.06.2020";
        std::string fotograf = "Anna Schmidt";
        bool dateiAnlegen = true;
        long stelle = Stelle(i);
        switch (fehler(zeile, 4)) {
          case 0:
            datum = "12.06.20";
            break;
          case 1:
            // The row is still written, so the list names a photo that this run does not create.
            dateiAnlegen = false;
            break;
          case 2:
            fotograf = "";
            break;
          case 3:
            fotograf = "Eva";
            datum = "01.01.2030";
            break;
          default:
            break;
        }
        f.Zeile(Aktivitaet(i) + ";" + std::to_string(stelle) + ";" + std::to_string(p) + ";" +
                fotograf + ";" + datum + ";Foto " + std::to_string(p));
        if (dateien && dateiAnlegen) {
          // The first photo of the first feature is "NW_2020_1000_0001_001.jpg"; activity, feature
          // and position repeat the values of the row.
          LegeDateiAn(ziel + "/Fotos/" + Praefix(i) + "_" + Null(stelle, 4) + "_" + Null(p, 3) +
                      ".jpg");
        }
      }
    }
  }
  {
    Ausgabe f(ziel + "/Funde.csv");
    f.Zeile(
        "Aktivitaet;Stellennr;Posnr;Unternr;Rechts;Hoch;Hoehe;Anzahl;Gewicht;ObjKuerzel;Material;"
        "Ansprache;Kommentar;Datkode;Datierung;AnspracheVon;Datum");
    long zeile = 0;
    for (long i = 0; i < stellen; ++i) {
      const long r = 300000 + (i % 100000);
      for (long p = 1; p <= funde; ++p, ++zeile) {
        std::string material = "Keramik";
        std::string hoehe = "54,10";
        std::string datierung = "Bronzezeit";
        long stelle = Stelle(i);
        long pos = p;
        long unter = 1;
        switch (fehler(zeile, 4)) {
          case 0:
            material = "Keramic";
            break;
          case 1:
            hoehe = "900";
            break;
          case 2:
            datierung = "";
            break;
          case 3:
            // A new record of the feature before, which sorts before the row it follows.
            if (stelle > 1) {
              stelle -= 1;
              pos = 1;
              // Sub-number 2 keeps the record distinct from the ordinary row: at feature 5 this
              // writes 4;1;2, while 4;1;1 was written before.
              unter = 2;
            } else {
              // The first feature of an activity has none before it. Ordinary positions start at
              // 1, so 0 sorts before them.
              pos = 0;
            }
            break;
          default:
            break;
        }
        f.Zeile(Aktivitaet(i) + ";" + std::to_string(stelle) + ";" + std::to_string(pos) + ";" +
                std::to_string(unter) + ";" + std::to_string(r) + ";" +
                std::to_string(5700000 + i % 50000) + ";" + hoehe + ";1;12,5;K;" + material +
                ";Scherbe;;;" + datierung + ";Jonas Weber;13.06.2020");
      }
    }
  }
  if (zeilenlastig) return 0;
  // Each row names the file it lists (empty: none is made) and may name one more file that the
  // directory holds without a row.
  const auto liste = [&](const std::string& name, const std::string& kopf, const std::string& verz,
                         auto zeileUndDatei) {
    // Lives until the call returns, so each list is closed before the next one begins.
    Ausgabe f(ziel + "/" + name);
    f.Zeile(kopf);
    for (long i = 0; i < stellen; ++i) {
      std::string datei;
      std::string zusatz;
      // Must run before the two checks below, because the callback fills datei and zusatz through
      // its references. Both are new and empty for each row.
      f.Zeile(zeileUndDatei(i, datei, zusatz));
      if (dateien && !datei.empty()) LegeDateiAn(ziel + "/" + verz + "/" + datei);
      if (dateien && !zusatz.empty()) LegeDateiAn(ziel + "/" + verz + "/" + zusatz);
    }
  };
  liste("Fundabbildungen.csv", "Aktivitaet;StellenNr;PosNr;Unternr;LfdNr;Urheber;Datum;Kommentar",
        "Fundabbildungen", [&](long i, std::string& datei, std::string& zusatz) {
          long pos = 1;
          std::string urheber = "Lea Braun";
          const std::string basis = Praefix(i) + "_" + Null(Stelle(i), 4) + "_";
          switch (fehler(i, 3)) {
            case 0:
              // Find positions run from 1 to funde, so funde + 1 is unused, 4 by default. The
              // image is created under this number too, so only the find is absent, not the file.
              pos = funde + 1;
              break;  // no such find record
            case 1:
              urheber = "Firma Foto";
              break;
            case 2:
              zusatz = basis + "001_001_02.jpg";  // a second image without a row
              break;
            default:
              break;
          }
          datei = basis + Null(pos, 3) + "_001_01.jpg";
          return Aktivitaet(i) + ";" + std::to_string(Stelle(i)) + ";" + std::to_string(pos) +
                 ";1;1;" + urheber + ";20.07.2020;Scherbe";
        });
  liste("Zeichenblaetter.csv", "Aktivitaet;StellenNr;PosNr;Zeichner;Datum;Kommentar",
        "Zeichenblaetter", [&](long i, std::string& datei, std::string&) {
          std::string datum = "12.06.2020";
          long stelle = Stelle(i);
          switch (fehler(i, 2)) {
            case 0:
              datum = "2020-06-12";
              break;
            case 1:
              // The row of the feature before once more.
              if (stelle > 1) stelle -= 1;
              break;
            default:
              break;
          }
          datei = Praefix(i) + "_Z" + Null(stelle, 4) + "_001.tif";
          return Aktivitaet(i) + ";" + std::to_string(stelle) + ";1;Anna Schmidt;" + datum +
                 ";Planum";
        });
  liste("Stellenkarten.csv", "Aktivitaet;StellenNr;BlattNr;Urheber", "Stellenkarten",
        [&](long i, std::string& datei, std::string&) {
          std::string aktivitaet = Aktivitaet(i);
          // With a single kind, fehler returns only 0 or -1. substr(8) drops "NW 2020/", so "NW
          // 2020/1000" becomes "NW 2020-1000"; the file name keeps its usual prefix.
          if (fehler(i, 1) == 0) aktivitaet = "NW 2020-" + aktivitaet.substr(8);
          datei = Praefix(i) + "_St" + Null(Stelle(i), 4) + ".pdf";
          return aktivitaet + ";" + std::to_string(Stelle(i)) + ";0;Anna Schmidt";
        });
  return 0;
}
