// Deliveries as zip files: a good one is unpacked and found; hostile ones are refused with a
// message before anything lands outside the scratch folder, and the scratch folder goes.
#include "delivery/zip.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "delivery/erkennung.h"
#include "testhilfen.h"
#include "zip_bauer.h"

namespace vk::delivery {
namespace {

namespace fs = std::filesystem;
using test::ZipEintrag;

/// Every file and folder below a directory, as relative paths.
std::vector<std::string> Inhalt(const fs::path& wurzel) {
  std::vector<std::string> pfade;
  for (const auto& e : fs::recursive_directory_iterator(wurzel)) {
    pfade.push_back(fs::relative(e.path(), wurzel).string());
  }
  // Directory iteration has no fixed order, so the list is sorted; the tests compare it with ==
  // against expected or earlier lists.
  std::sort(pfade.begin(), pfade.end());
  return pfade;
}

// Reads in binary mode so that the CR LF line ends of an unpacked list come back byte for byte. A
// file that cannot be opened gives an empty string rather than an error.
std::string Lies(const fs::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::ostringstream inhalt;
  inhalt << datei.rdbuf();
  return inhalt.str();
}

/// A test directory that is also the system's folder for temporary files, so that the scratch
/// folders of unpacking land here and can be watched.
class ZipUmgebung : public testing::Test {
 protected:
  void SetUp() override {
    if (!ZipVerfuegbar()) GTEST_SKIP() << "built without a zip library";
    // The old value is copied into a string because a later setenv may invalidate the pointer
    // getenv returned. A null result is replaced by an empty text, since a string must not be
    // built from null.
    mAltesTmp = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", mTmp.Unterverzeichnis("tmp").c_str(), 1);
  }
  void TearDown() override {
    if (mAltesTmp.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", mAltesTmp.c_str(), 1);
    }
  }
  // Puts the archive beside the "tmp" folder, not into it, so that TmpOrdner() holds nothing but
  // what unpacking creates there.
  std::string Zip(std::string_view name, const std::vector<ZipEintrag>& eintraege) {
    return mTmp.Schreibe(name, test::BaueZip(eintraege));
  }
  [[nodiscard]] fs::path TmpOrdner() const { return mTmp.Pfad() / "tmp"; }

  test::TempVerzeichnis mTmp;

 private:
  std::string mAltesTmp;
};

// The header and the one data row must keep looking like a photo list: the first test expects the
// recognition step to classify the unpacked file as Eingabe::Fotoliste.
const std::string kFotoliste =
    "Aktivitaet;Stellennr;Posnr;Fotograf;Fotodatum;Kommentar\r\n"
    "NW 2023/1047;1;1;Anna Schmidt;12.06.2023;Planum\r\n";

// The inner block limits the life of the opened delivery. While the object lives its scratch
// folder must exist; once the block ends, the folder must be gone. The root path is therefore kept
// in a string outside the block.
TEST_F(ZipUmgebung, AGoodZipIsUnpackedSearchedAndRemovedAgain) {
  // Only "Lieferung/" has a folder entry of its own; the other folders must be derived from the
  // file paths. Byte 0x84 is "ä" in code page 437, and C3 BC is "ü" in UTF-8. That last literal is
  // split because the "b" that follows is a hex digit and would otherwise be read as part of the
  // escape.
  const std::string zip =
      Zip("lieferung.zip",
          {{.Name = "Lieferung/"},
           {.Name = "Lieferung/Listen/Fotos.csv", .Daten = kFotoliste},
           {.Name = "Lieferung/Bilder/NW_2023_1047_0001_001.jpg", .Daten = "jpeg", .Packen = false},
           // A name from Windows: backslashes, code page 437 without the UTF-8 flag.
           {.Name = "Lieferung\\Zeichenbl\x84tter\\NW_2023_1047_Z0001_001.tif",
            .ErstelltVon = 0x0014,
            .Attribute = 0x20},
           // A name flagged as UTF-8.
           {.Name = "Lieferung/Fund\xC3\xBC"
                    "bersicht.txt",
            .Daten = "x",
            .Flags = 0x800}});
  std::string meldung;
  std::string wurzel;
  {
    const auto ablieferung = OeffneAblieferung(zip, meldung);
    ASSERT_NE(ablieferung, nullptr) << meldung;
    EXPECT_TRUE(ablieferung->AusZip());
    EXPECT_EQ(ablieferung->Anzeige(), zip);
    wurzel = ablieferung->Wurzel();
    EXPECT_EQ(fs::path(wurzel).parent_path(), TmpOrdner());
    // Masking with perms::all drops special bits such as set-group-ID, so that just the access
    // rights are compared: full access for the owner, none for group and others.
    EXPECT_EQ(fs::status(wurzel).permissions() & fs::perms::all, fs::perms::owner_all);
    // Must stay in the byte order that Inhalt() sorts by. Names appear in UTF-8 with forward
    // slashes, whichever encoding and separator the archive used.
    const std::vector<std::string> erwartet = {
        "Lieferung",
        "Lieferung/Bilder",
        "Lieferung/Bilder/NW_2023_1047_0001_001.jpg",
        "Lieferung/Fundübersicht.txt",
        "Lieferung/Listen",
        "Lieferung/Listen/Fotos.csv",
        "Lieferung/Zeichenblätter",
        "Lieferung/Zeichenblätter/NW_2023_1047_Z0001_001.tif",
    };
    EXPECT_EQ(Inhalt(wurzel), erwartet);
    EXPECT_EQ(Lies(fs::path(wurzel) / "Lieferung/Listen/Fotos.csv"), kFotoliste);

    // The recognition gets two roots: the scratch folder to read from and the archive's path to
    // show. A result's Pfad therefore starts with wurzel, while its Anzeige starts with the zip
    // path the user knows.
    const Erkennung e = ErkenneAblieferung(wurzel, ablieferung->Anzeige(), {});
    EXPECT_EQ(e.Von(Eingabe::Fotoliste).Anzeige, zip + "/Lieferung/Listen/Fotos.csv");
    EXPECT_EQ(e.Von(Eingabe::Fotoverzeichnis).Pfad, wurzel + "/Lieferung/Bilder");
  }
  EXPECT_FALSE(fs::exists(wurzel));
  EXPECT_TRUE(fs::is_empty(TmpOrdner()));
}

TEST_F(ZipUmgebung, HostileZipsAreRefusedAndLeaveNothingBehind) {
  // 64 MiB of zero bytes. Deflate shrinks such a run to roughly a thousandth, far past the
  // 200-fold ratio named in the expected refusal.
  const std::string nullen(std::size_t{64} << 20, '\0');
  // Meldung holds just the reason; the loop adds the sentence with the archive's path before it
  // and the full stop after it.
  struct Fall {
    std::string Name;
    std::vector<ZipEintrag> Eintraege;
    std::string Meldung;
  };
  // Backslashes are turned into slashes before the check, so the message for "windows" shows
  // slashes. The upper 16 bits of Attribute carry the Unix mode: 0120000 marks a symbolic link,
  // 0010000 a FIFO. "doppelt" treats names that differ in case alone as the same file. In
  // "ueberlappend" DatenVon = 0 points b.csv and c.csv at the data of the first entry.
  const std::vector<Fall> faelle = {
      {"hinauf",
       {{.Name = "ok.csv", .Daten = "a"}, {.Name = "../../entkommen.csv", .Daten = "b"}},
       "Eintrag „../../entkommen.csv“ führt mit „..“ aus dem Ordner hinaus"},
      {"mitten",
       {{.Name = "a/../../entkommen.csv", .Daten = "b"}},
       "Eintrag „a/../../entkommen.csv“ führt mit „..“ aus dem Ordner hinaus"},
      {"windows",
       {{.Name = "a\\..\\..\\entkommen.csv", .Daten = "b"}},
       "Eintrag „a/../../entkommen.csv“ führt mit „..“ aus dem Ordner hinaus"},
      {"absolut",
       {{.Name = "/tmp/entkommen.csv", .Daten = "b"}},
       "Eintrag „/tmp/entkommen.csv“ hat einen absoluten Pfad"},
      {"laufwerk",
       {{.Name = "C:/entkommen.csv", .Daten = "b"}},
       "Eintrag „C:/entkommen.csv“ nennt ein Laufwerk oder einen Datenstrom (\":\")"},
      {"verknuepfung",
       {{.Name = "link", .Daten = "/etc", .Packen = false, .Attribute = 0120777U << 16},
        {.Name = "link/passwd", .Daten = "x"}},
       "Eintrag „link“ ist eine symbolische Verknüpfung"},
      {"geraet",
       {{.Name = "fifo", .Attribute = 0010644U << 16}},
       "Eintrag „fifo“ ist keine gewöhnliche Datei"},
      {"steuerzeichen",
       {{.Name = "a\nb.csv", .Daten = "b"}},
       "Eintrag „a?b.csv“ hat Steuerzeichen im Namen"},
      {"doppelt",
       {{.Name = "Liste.csv", .Daten = "a"}, {.Name = "LISTE.csv", .Daten = "b"}},
       "Eintrag „LISTE.csv“ kommt doppelt vor"},
      {"datei_und_ordner",
       {{.Name = "a", .Daten = "a"}, {.Name = "a/b.csv", .Daten = "b"}},
       "Eintrag „a“ ist zugleich Datei und Ordner"},
      {"verschluesselt",
       {{.Name = "a.csv", .Daten = "a", .Flags = 1}},
       "Eintrag „a.csv“ ist verschlüsselt"},
      {"bombe",
       {{.Name = "nullen.csv", .Daten = nullen}},
       "Eintrag „nullen.csv“ würde ausgepackt mehr als 200-mal so groß wie gepackt (Zip-Bombe)"},
      {"angeberbombe",
       {{.Name = "gross.csv", .Daten = "x", .AngegebeneGroesse = 4000000000U}},
       "Eintrag „gross.csv“ würde ausgepackt mehr als 200-mal so groß wie gepackt (Zip-Bombe)"},
      // Entries that all point at the same data: small archive, large content.
      {"ueberlappend",
       {{.Name = "a.csv", .Daten = std::string(1000, 'x')},
        {.Name = "b.csv", .DatenVon = 0},
        {.Name = "c.csv", .DatenVon = 0}},
       "die Einträge „a.csv“ und „b.csv“ teilen sich ihre Daten (Zip-Bombe)"},
      // Claims less than it holds: unpacking stops at the claim, and the check sum tells.
      {"luegner",
       {{.Name = "a.csv", .Daten = std::string(100000, 'x'), .AngegebeneGroesse = 10}},
       "die Prüfsumme von „a.csv“ stimmt nicht"},
  };
  // Watching the whole test directory catches escapes too: from a scratch folder directly below
  // "tmp", "../../entkommen.csv" would land right here.
  const fs::path aussen = mTmp.Pfad();
  for (const Fall& fall : faelle) {
    const std::string zip = Zip(fall.Name + ".zip", fall.Eintraege);
    // Taken after the archive is written, otherwise the new zip file itself would count as a
    // change.
    const std::vector<std::string> vorher = Inhalt(aussen);
    std::string meldung;
    EXPECT_EQ(OeffneAblieferung(zip, meldung), nullptr) << fall.Name;
    EXPECT_EQ(meldung, "Die Zip-Datei " + zip + " wird nicht entpackt: " + fall.Meldung + ".")
        << fall.Name;
    // Nothing was written anywhere, and the scratch folder is gone.
    EXPECT_EQ(Inhalt(aussen), vorher) << fall.Name;
    EXPECT_TRUE(fs::is_empty(TmpOrdner())) << fall.Name;
    // This target of the "absolut" case lies outside the watched directory, so the before and
    // after comparison would miss it.
    EXPECT_FALSE(fs::exists("/tmp/entkommen.csv"));
  }
}

// Each limit is exceeded on its own by the same archive: 3 entries against 2, 3000 + 1 + 1 = 3002
// bytes against 2000, and names of 5 bytes against 4.
TEST_F(ZipUmgebung, LimitsOnEntriesAndSize) {
  const std::string ziel = mTmp.Unterverzeichnis("ziel");
  const std::string zip = Zip("drei.zip", {{.Name = "a.csv", .Daten = std::string(3000, 'a')},
                                           {.Name = "b.csv", .Daten = "b"},
                                           {.Name = "c.csv", .Daten = "c"}});
  Zipgrenzen grenzen;
  grenzen.MaxEintraege = 2;
  EXPECT_EQ(EntpackeZip(zip, ziel, grenzen), "mehr als 2 Einträge");
  // Back to the defaults, so that the previous limit cannot trigger first and hide the one under
  // test.
  grenzen = {};
  grenzen.MaxGesamtgroesse = 2000;
  EXPECT_EQ(EntpackeZip(zip, ziel, grenzen), "ausgepackt wären es mehr als 2000 Bytes");
  grenzen = {};
  grenzen.MaxNamenslaenge = 4;
  EXPECT_EQ(EntpackeZip(zip, ziel, grenzen), "ein Eintrag hat einen Namen von mehr als 4 Bytes");
  // Checked before the successful run below: the three refusals must not have written even the
  // entries that would have fitted.
  EXPECT_TRUE(fs::is_empty(ziel));
  // The returned text is the reason for a refusal; an empty one means the archive was unpacked.
  // Without a third argument the default limits apply.
  EXPECT_EQ(EntpackeZip(zip, ziel), "");
  EXPECT_EQ(Inhalt(ziel), (std::vector<std::string>{"a.csv", "b.csv", "c.csv"}));
}

TEST_F(ZipUmgebung, WhatIsNoZipFile) {
  std::string meldung;
  // Starts with the signature of a zip entry but has nothing usable after it, so it is refused as
  // a zip file that cannot be unpacked.
  const std::string kaputt = mTmp.Schreibe("kaputt.zip", "PK\x03\x04 und dann nichts mehr");
  EXPECT_EQ(OeffneAblieferung(kaputt, meldung), nullptr);
  EXPECT_EQ(meldung, "Die Zip-Datei " + kaputt + " wird nicht entpackt: keine lesbare Zip-Datei.");
  // Plain text named .zip gets a different sentence from the damaged archive above; the same text
  // named .csv below is told that it is neither folder nor zip file.
  const std::string text = mTmp.Schreibe("liste.zip", "Aktivitaet;StellenNr\r\n");
  EXPECT_EQ(OeffneAblieferung(text, meldung), nullptr);
  EXPECT_EQ(meldung, "Die Ablieferung " + text + " ist keine lesbare Zip-Datei.");
  const std::string csv = mTmp.Schreibe("liste.csv", "Aktivitaet;StellenNr\r\n");
  EXPECT_EQ(OeffneAblieferung(csv, meldung), nullptr);
  EXPECT_EQ(meldung, "Die Ablieferung " + csv + " ist weder ein Ordner noch eine Zip-Datei.");
  // Datei() is used here for a path at which the test creates nothing.
  EXPECT_EQ(OeffneAblieferung(mTmp.Datei("fehlt"), meldung), nullptr);
  EXPECT_EQ(meldung, "Die Ablieferung " + mTmp.Datei("fehlt") + " gibt es nicht.");
  EXPECT_TRUE(fs::is_empty(TmpOrdner()));

  // A folder is taken as it is.
  const auto ordner = OeffneAblieferung(mTmp.Pfad().string(), meldung);
  ASSERT_NE(ordner, nullptr);
  EXPECT_FALSE(ordner->AusZip());
  EXPECT_EQ(ordner->Wurzel(), mTmp.Pfad().string());
}

}  // namespace
}  // namespace vk::delivery
