#include "run/pruefung.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>

#include "catalogue/mif.h"
#include "catalogue/stellenkatalog.h"
#include "documents/dokumente.h"
#include "finds/funddaten.h"
#include "kontext/pruef_kontext.h"
#include "platform/dateisystem.h"
#include "platform/fehler.h"
#include "run/nebenlauf.h"
#include "terms/begriffslisten.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::run {

using text::Verbinde;
using text::literale::operator""_ansi;

namespace {

bool Genannt(const std::string& feld) { return !feld.empty(); }

/// The message of the first precondition the request fails, or empty.
std::string Vorbedingung(const PruefAuftragRec& a) {
  if (!Genannt(a.StellenDatei) && !Genannt(a.Fotodatei) && !Genannt(a.Funddaten) &&
      !Genannt(a.FundfotoListe)) {
    return std::string(
        "Bitte geben Sie mindestens einen Hauptdateinamen ein.\nHauptdateien: Stellenkatalog, "
        "Fotoliste, Fund-/Probedaten, Liste der Fundabbildungen"_ansi);
  }
  if (Genannt(a.StellenDatei) && a.StellenDatei == a.Fotodatei) {
    return "Fotoliste und Stellenkatalog bitte in getrennten Dateien abgeben.";
  }
  if (Genannt(a.StellenDatei) && a.StellenDatei == a.Funddaten) {
    return "Fund-/Probedaten und Stellenkatalog bitte in getrennten Dateien abgeben.";
  }
  if (Genannt(a.Fotodatei) && (a.Fotodatei == a.FundfotoListe || a.Fotodatei == a.ZblListe ||
                               a.Fotodatei == a.StelkartListe)) {
    return "Listen zu Dokumenten bitte in getrennten Dateien abgeben.";
  }
  if (Genannt(a.Funddaten) && !a.ZORBegriffe) {
    return std::string("Test von Fund-/Probedaten nur mit Option ZOR-Begriffe möglich."_ansi);
  }
  if (Genannt(a.FotoVerz) && !Genannt(a.Fotodatei)) {
    return std::string(
        "Dateien im Fotoverzeichnis können nur geprüft werden, wenn Fotoliste vorhanden ist."_ansi);
  }
  if (Genannt(a.FundFotoVerz) && !Genannt(a.FundfotoListe)) {
    return std::string(
        "Dateien im Fundabbildung-Verzeichnis können nur geprüft werden, wenn Liste mit "
        "Fundabbildungen vorhanden ist."_ansi);
  }
  if (Genannt(a.ZblVerz) && !Genannt(a.ZblListe)) {
    return std::string(
        "Dateien im Zeichenblatt-Verzeichnis können nur geprüft werden, wenn Liste der "
        "Zeichenblätter vorhanden ist."_ansi);
  }
  if (Genannt(a.StkrtVerz) && !Genannt(a.StelkartListe)) {
    return std::string(
        "Dateien im Stellenkarten-Verzeichnis können nur geprüft werden, wenn Liste der "
        "Stellenkarten vorhanden ist."_ansi);
  }
  return {};
}

std::string Zeitraumtext(const rules::Zeitraum& zeitraum) {
  std::string text = Verbinde(
      {platform::FormatiereDatum(zeitraum.Von), " bis ", platform::FormatiereDatum(zeitraum.Bis)});
  return text == "01.01.1900 bis 01.01.1900" ? std::string("keine Angaben") : text;
}

/// The values of the summary that HaengeZusammenfassungAn prints.
Zusammenfassung ZusammenfassungVon(const PruefKontext& k, const PruefAuftragRec& a) {
  Zusammenfassung z;
  z.MitProjektion = Genannt(a.StellenDatei) || Genannt(a.Funddaten);
  if (z.MitProjektion) {
    z.Projektion = k.Projektion;
    z.Aktivitaeten = k.AktivitaetenListe.Eintraege();
    z.Bearbeitung = k.Bearbeitung;
  }
  z.MitFotos = Genannt(a.StellenDatei) && Genannt(a.Fotodatei) && Genannt(a.FotoVerz);
  if (z.MitFotos) {
    z.FotoDatum = k.FotoDatum;
    const std::size_t n = std::min(k.FotosJeStelle.size(), k.StellenListe.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (k.FotosJeStelle[i] == 0) z.StellenOhneFoto.emplace_back(k.StellenListe[i]);
    }
    z.FotosZuStelle1 = k.FotosZuStelle1;
  }
  z.MitFunddaten = Genannt(a.Funddaten);
  z.IstFundliste = k.IstFundliste;
  return z;
}

/// Appends "Keine Fehler gefunden" and the summary lines that the named inputs call for.
void HaengeZusammenfassungAn(PruefKontext& k, const PruefAuftragRec& a) {
  auto& p = k.Protokoll;
  if (p.Zeilenzahl() > 0) p.HaengeAn({});
  p.HaengeAn("Keine Fehler gefunden");
  if (Genannt(a.StellenDatei) || Genannt(a.Funddaten)) {
    p.HaengeAn(Verbinde({"---Projektion (Koordinaten): ", k.Projektion}));
    const auto anzahl = text::ZahlText(static_cast<std::int64_t>(k.AktivitaetenListe.size()));
    // Built with Verbinde: clang 14 crashes on a local initialised with std::string(""_ansi).
    std::string zeile = Verbinde(
        {"---Aktivitäten ("_ansi,
         k.AktivitaetenListe.size() > 1 ? Verbinde({" *** ", anzahl, " *** "}) : anzahl, "): "});
    for (std::size_t i = 0; i < k.AktivitaetenListe.size(); ++i) {
      if (i > 0) zeile += ", ";
      zeile += k.AktivitaetenListe[i];
    }
    p.HaengeAn(std::move(zeile));
    p.HaengeAn(Verbinde({"---Bearbeitungszeitraum: ", Zeitraumtext(k.Bearbeitung)}));
  }
  if (Genannt(a.StellenDatei) && Genannt(a.Fotodatei) && Genannt(a.FotoVerz)) {
    p.HaengeAn(Verbinde({"---Zeitraum Fotos: ", Zeitraumtext(k.FotoDatum)}));
    const std::size_t n = std::min(k.FotosJeStelle.size(), k.StellenListe.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (k.FotosJeStelle[i] == 0) {
        p.HaengeAn(Verbinde({" *** Stelle ohne Foto: ", k.StellenListe[i]}));
      }
    }
    if (k.FotosZuStelle1 > 0) {
      p.HaengeAn(Verbinde({" *** Anzahl Fotos zu Stelle 1: ", text::ZahlText(k.FotosZuStelle1)}));
    }
  } else {
    p.HaengeAn(std::string(
        "Für vollständigen Test bitte Stellenkatalog, Fotoliste und Fotoverzeichnis und ggf. "
        "Fund-/Probedaten gemeinsam testen."_ansi));
  }
  if (Genannt(a.Funddaten)) {
    p.HaengeAn(Verbinde({"Funddaten-Format: ", k.IstFundliste ? "Fundliste" : "Einzelfundliste"}));
  }
}

enum class Begriffsladung { keine, vorKatalog, ohneKatalog };

/// One of the six file check steps.
struct Schritt {
  const std::string* Datei;
  std::string_view Beschreibung;
  Begriffsladung Laden;
  Eingabe Liste;
  std::optional<Eingabe> VerzeichnisEingabe;
  documents::DokumentArt Art;      ///< for a document list
  const std::string* Verzeichnis;  ///< for a document list
};

std::array<Schritt, 6> Schritte(const PruefAuftragRec& a) {
  using documents::DokumentArt;
  return {{
      {&a.StellenDatei, "Stellenkatalog", Begriffsladung::vorKatalog, Eingabe::Stellenkatalog,
       std::nullopt, DokumentArt::daFoto, nullptr},
      {&a.Fotodatei, "Fotoliste", Begriffsladung::keine, Eingabe::Fotoliste,
       Eingabe::Fotoverzeichnis, DokumentArt::daFoto, &a.FotoVerz},
      {&a.Funddaten, "Fund-/Probedaten", Begriffsladung::ohneKatalog, Eingabe::Funddaten,
       std::nullopt, DokumentArt::daFoto, nullptr},
      {&a.FundfotoListe, "Liste der Fundabbildungen", Begriffsladung::keine,
       Eingabe::Fundabbildungen, Eingabe::Fundabbildungsverzeichnis, DokumentArt::daFundabbildung,
       &a.FundFotoVerz},
      {&a.ZblListe, std::string_view("Liste der Zeichenblätter"), Begriffsladung::keine,
       Eingabe::Zeichenblaetter, Eingabe::Zeichenblattverzeichnis, DokumentArt::daZeichenblatt,
       &a.ZblVerz},
      {&a.StelkartListe, "Liste der Stellenkarten", Begriffsladung::keine, Eingabe::Stellenkarten,
       Eingabe::Stellenkartenverzeichnis, DokumentArt::daStellenkarte, &a.StkrtVerz},
  }};
}

/// The end of a run before its last step, with the message of the error box.
struct LaufEnde {
  std::string Meldung;
};

/// The term lists a step loads (by its table), or none; the message of a failed load.
std::string LadeBegriffe(const Schritt& schritt, const PruefAuftragRec& a,
                         const Laufeinstellungen& einstellungen, terms::Begriffslisten& listen) {
  if (schritt.Laden == Begriffsladung::vorKatalog) {
    return terms::LadeBegriffslisten(listen, einstellungen.BegriffslistenVerzeichnis, a.ZORBegriffe,
                                     Genannt(a.Funddaten));
  }
  if (schritt.Laden == Begriffsladung::ohneKatalog && !Genannt(a.StellenDatei)) {
    return terms::LadeBegriffslisten(listen, einstellungen.BegriffslistenVerzeichnis, true, true);
  }
  return {};
}

/// Whether the run can only end with a protocol: every named file exists and opens (with the MID
/// companion of a MIF file), and the term lists load. Then its lines may be handed out as they
/// are written. Only a file that changes while the run reads it can still end the run early.
bool EndetMitProtokoll(const PruefAuftragRec& a, const Laufeinstellungen& einstellungen) {
  try {
    for (const Schritt& schritt : Schritte(a)) {
      const std::string& datei = *schritt.Datei;
      if (!Genannt(datei)) continue;
      if (!platform::DateiExistiert(datei)) return false;
      terms::Begriffslisten listen;
      if (!LadeBegriffe(schritt, a, einstellungen, listen).empty()) return false;
      { const platform::LeseDatei probe(datei); }
      if (text::Gross(platform::Dateiendung(datei)) == ".MIF") {
        const std::string mid = catalogue::FindeMIDDatei(datei);
        if (platform::DateiExistiert(mid)) {
          const platform::LeseDatei probe(mid);
        }
      }
    }
  } catch (const platform::PlattformFehler&) {
    return false;
  }
  return true;
}

/// Collects the lines for the result, or hands them to the front end.
class Ausgabe : public protocol::Zeilenabnehmer {
 public:
  Ausgabe(protocol::Zeilenliste& ergebnis, protocol::Zeilenabnehmer* weiter)
      : mErgebnis(ergebnis), mWeiter(weiter) {}
  void Nimm(const protocol::Zeilenliste& zeilen) override {
    if (mWeiter != nullptr) {
      mWeiter->Nimm(zeilen);
    } else {
      mErgebnis.HaengeAn(zeilen);
    }
  }

 private:
  protocol::Zeilenliste& mErgebnis;
  protocol::Zeilenabnehmer* mWeiter;
};

/// The directories the document lists will scan, in step order, as the directory check will
/// name them.
std::vector<std::string> Dokumentverzeichnisse(const PruefAuftragRec& a) {
  std::vector<std::string> verzeichnisse;
  for (const Schritt& schritt : Schritte(a)) {
    if (schritt.Verzeichnis == nullptr || !Genannt(*schritt.Datei)) continue;
    const std::string& angabe = *schritt.Verzeichnis;
    if (angabe.empty()) continue;
    std::string verzeichnis =
        documents::NormalisiereVerzeichnis(angabe, platform::VerzeichnisExistiert(angabe));
    if (!verzeichnis.empty()) verzeichnisse.push_back(std::move(verzeichnis));
  }
  return verzeichnisse;
}

unsigned Faeden(const Laufeinstellungen& einstellungen) {
  if (einstellungen.Faeden != 0) return einstellungen.Faeden;
  return platform::Prozessoren();
}

/// The run's state for the photo list checked alongside the steps after it: what that check
/// reads, with the feature keys shared (not copied) with the run, and the protocol continued as
/// an insertion in the run's protocol. The term lists, activities and find keys stay behind: the
/// photo list reads none of them, and the find data add to them meanwhile.
std::unique_ptr<PruefKontext> KontextFuerEinschub(PruefKontext& k,
                                                  const Laufeinstellungen& einstellungen) {
  auto f = std::make_unique<PruefKontext>();
  f->Protokoll = k.Protokoll.Einschub();
  f->CSVParameter = k.CSVParameter;
  f->Kalender = k.Kalender;
  f->Bearbeitung = k.Bearbeitung;
  f->FotoDatum = k.FotoDatum;
  f->Koordinatenrahmen = k.Koordinatenrahmen;
  f->IstFundliste = k.IstFundliste;
  f->StellenListe = k.StellenListe;
  f->FotosJeStelle = k.FotosJeStelle;
  f->FotosZuStelle1 = k.FotosZuStelle1;
  f->MitKodierungshinweisen = k.MitKodierungshinweisen;
  // Progress is told by the run's own thread; the step alongside only heeds the stop flag.
  f->Fortschritt = Fortschritt(nullptr, einstellungen.Abbruch);
  return f;
}

/// The message of a run that ended before its end; whether the step under way hands over the
/// files it read. Other exceptions leave the run.
std::string Abbruchmeldung(const std::exception_ptr& fehler, bool& mitDateien) {
  mitDateien = true;
  try {
    std::rethrow_exception(fehler);
  } catch (const LaufEnde& ende) {
    return ende.Meldung;
  } catch (const platform::PlattformFehler& plattformFehler) {
    return plattformFehler.what();
  } catch (const PruefungAbgebrochen&) {
    return std::string("Prüfung abgebrochen"_ansi);
  } catch (const std::bad_alloc&) {
    mitDateien = false;
    return std::string("Nicht genug Arbeitsspeicher für die Prüfung."_ansi);
  }
}

}  // namespace

Pruefergebnis PruefeDokumentation(const PruefAuftragRec& auftrag,
                                  const Laufeinstellungen& einstellungen,
                                  PruefBeobachter* beobachter) {
  Pruefergebnis ergebnis;
  ergebnis.Meldung = Vorbedingung(auftrag);
  if (!ergebnis.Meldung.empty()) {
    ergebnis.Ausgang = Ausgang::abgelehnt;
    return ergebnis;
  }

  // A fresh context is the reset of the run-wide state.
  auto kontext = std::make_unique<PruefKontext>();
  PruefKontext& k = *kontext;
  k.CSVParameter = einstellungen.CSVParameter;
  k.Kalender.Heute = einstellungen.Heute;
  k.Fortschritt = Fortschritt(beobachter, einstellungen.Abbruch);
  k.MitKodierungshinweisen = einstellungen.Kodierungshinweise;
  k.Protokoll.AnzeigeNativ = einstellungen.AnzeigeNativ;
  k.Protokoll.AnzeigeText = einstellungen.AnzeigeText;

  const bool mitKatalog = Genannt(auftrag.StellenDatei);
  const bool mitFunddaten = Genannt(auftrag.Funddaten);
  const std::array<Schritt, 6> schritte = Schritte(auftrag);
  std::array<std::int32_t, 6> fehler{};

  protocol::Zeilenabnehmer* weiter = nullptr;
  if (einstellungen.Zeilenausgabe != nullptr && EndetMitProtokoll(auftrag, einstellungen)) {
    weiter = einstellungen.Zeilenausgabe;
  }
  Ausgabe ausgabe(ergebnis.Protokoll, weiter);
  k.Protokoll.SetzeAbnehmer(&ausgabe);

  // Closes the record of a check: what it wrote (its entries and groups end where given) and
  // what it read (as its context noted).
  const auto schrittEnde = [&](const Schritt& schritt, PruefKontext& q, std::int32_t fehlerZahl,
                               std::size_t befundEnde, std::size_t gruppenEnde) {
    Pruefschritt s;
    s.Eingabe = schritt.Liste;
    s.Verzeichnis = schritt.VerzeichnisEingabe;
    s.ErsterBefund = ergebnis.Schritte.empty() ? 0 : ergebnis.Schritte.back().BefundEnde;
    s.BefundEnde = befundEnde;
    s.ErsteGruppe = ergebnis.Schritte.empty() ? 0 : ergebnis.Schritte.back().GruppenEnde;
    s.GruppenEnde = gruppenEnde;
    s.Fehler = fehlerZahl;
    s.Dateien = std::move(q.Gelesen);
    q.Gelesen.clear();
    s.VerzeichnisPfad = std::move(q.VerzeichnisPfad);
    q.VerzeichnisPfad.clear();
    s.VerzeichnisDateien = q.Verzeichnisdateien;
    q.Verzeichnisdateien.reset();
    s.IstFundliste = q.IstFundliste;
    ergebnis.Schritte.push_back(std::move(s));
  };
  const auto schrittEndeHier = [&](const Schritt& schritt) {
    schrittEnde(schritt, k, k.Protokoll.FehlerZahl, k.Protokoll.Befunde().size(),
                k.Protokoll.Gruppen().size());
  };

  // With more than one thread the directories are listed from the start on a thread of their
  // own, and the photo list is checked alongside the find data: neither reads what the other
  // writes, and the photo list's lines, entries and record stand before those of the find data all
  // the same.
  std::unique_ptr<Nebenlauf> neben;
  documents::Verzeichnisleser leser;
  if (Faeden(einstellungen) > 1) {
    neben = std::make_unique<Nebenlauf>(Dokumentverzeichnisse(auftrag));
    leser = [&neben](const std::string& verzeichnis) { return neben->Hole(verzeichnis); };
  }
  std::unique_ptr<PruefKontext> fotoKontext;
  bool fotoNeben = false;
  // Waits for the photo list and takes its results in. When it failed, its record holds what it
  // read, and its failure is returned: it ended the run before the find data began.
  const auto nimmFotolisteAuf = [&]() -> std::exception_ptr {
    fotoNeben = false;
    PruefKontext& f = *fotoKontext;
    try {
      neben->Warte();
    } catch (...) {
      bool mitDateien = true;
      const std::exception_ptr fotoFehler = std::current_exception();
      (void)Abbruchmeldung(fotoFehler, mitDateien);
      if (mitDateien && !f.Gelesen.empty()) {
        schrittEnde(schritte[1], f, f.Protokoll.FehlerZahl, k.Protokoll.Befunde().size(),
                    k.Protokoll.Gruppen().size());
      }
      k.Gelesen.clear();
      return fotoFehler;
    }
    const std::size_t befundEnde =
        (ergebnis.Schritte.empty() ? 0 : ergebnis.Schritte.back().BefundEnde) +
        f.Protokoll.Befunde().size();
    const std::size_t gruppenEnde =
        (ergebnis.Schritte.empty() ? 0 : ergebnis.Schritte.back().GruppenEnde) +
        f.Protokoll.Gruppen().size();
    fehler[1] = f.Protokoll.FehlerZahl;
    k.Protokoll.SchliesseEinschub(f.Protokoll);
    k.FotoDatum = f.FotoDatum;
    k.FotosJeStelle = std::move(f.FotosJeStelle);
    k.FotosZuStelle1 = f.FotosZuStelle1;
    schrittEnde(schritte[1], f, fehler[1], befundEnde, gruppenEnde);
    fotoKontext.reset();
    return nullptr;
  };

  std::exception_ptr fehlschlag;
  const Schritt* laufend = nullptr;
  try {
    for (std::size_t i = 0; i < schritte.size(); ++i) {
      const Schritt& schritt = schritte[i];
      laufend = &schritt;
      const std::string& datei = *schritt.Datei;
      k.Fortschritt.PruefeAbbruch();
      if (Genannt(datei)) {
        if (!platform::DateiExistiert(datei)) {
          throw LaufEnde{
              Verbinde({k.Protokoll.Pfadtext(datei), " - Datei lässt sich nicht öffnen"_ansi})};
        }
        if (beobachter != nullptr) beobachter->DateiBeginnt(schritt.Beschreibung, datei);
        std::string ladefehler = LadeBegriffe(schritt, auftrag, einstellungen, k.Begriffe);
        if (!ladefehler.empty()) throw LaufEnde{std::move(ladefehler)};
        if (i == 0) {
          catalogue::PruefeStellenkatalog(k, datei, auftrag.ZORBegriffe);
        } else if (i == 2) {
          finds::PruefeFunddaten(k, datei, mitKatalog);
        } else if (i == 1 && neben && mitFunddaten) {
          fotoKontext = KontextFuerEinschub(k, einstellungen);
          fotoNeben = true;
          neben->Uebergib([&fotoKontext, &datei, &auftrag, &leser, mitKatalog] {
            documents::PruefeDokumentliste(*fotoKontext, documents::DokumentArt::daFoto, datei,
                                           auftrag.FotoVerz, mitKatalog, false, leser);
            fotoKontext->Protokoll.GibAb();
          });
          continue;
        } else {
          documents::PruefeDokumentliste(k, schritt.Art, datei, *schritt.Verzeichnis, mitKatalog,
                                         i == 3 && mitFunddaten, leser);
        }
      }
      if (i == 2 && fotoNeben) {
        // The find data are done: the photo list's results go before theirs.
        const std::int32_t fehlerFunde = k.Protokoll.FehlerZahl;
        if (const std::exception_ptr fotoFehler = nimmFotolisteAuf()) {
          laufend = nullptr;
          std::rethrow_exception(fotoFehler);
        }
        k.Protokoll.FehlerZahl = fehlerFunde;
      }
      fehler[i] = k.Protokoll.FehlerZahl;
      if (Genannt(datei)) schrittEndeHier(schritt);
      k.Protokoll.FehlerZahl = 0;
    }
  } catch (...) {
    fehlschlag = std::current_exception();
  }
  if (fotoNeben) {
    // The photo list comes before the step that failed here: it ends first, and its own
    // failure is the run's.
    if (const std::exception_ptr fotoFehler = nimmFotolisteAuf()) {
      fehlschlag = fotoFehler;
      laufend = nullptr;
    }
  }
  neben.reset();
  if (fehlschlag) {
    bool mitDateien = true;
    ergebnis.Meldung = Abbruchmeldung(fehlschlag, mitDateien);
    if (mitDateien && laufend != nullptr && !k.Gelesen.empty()) schrittEndeHier(*laufend);
    ergebnis.Ausgang = Ausgang::abgebrochen;
    ergebnis.Protokoll.clear();
    return ergebnis;
  }

  std::int64_t summe = 0;
  for (auto anzahl : fehler) summe += anzahl;
  if (summe == 0) {
    HaengeZusammenfassungAn(k, auftrag);
    ergebnis.Zusammenfassung = ZusammenfassungVon(k, auftrag);
  }
  k.Protokoll.GibAb();

  ergebnis.Ausgang = summe == 0 ? Ausgang::keineFehler : Ausgang::fehlerGefunden;
  ergebnis.Begriffe = std::make_shared<const terms::Begriffslisten>(std::move(k.Begriffe));
  ergebnis.Gruppen = k.Protokoll.NimmGruppen();
  ergebnis.Befunde = k.Protokoll.NimmBefunde();
  return ergebnis;
}

}  // namespace vk::run
