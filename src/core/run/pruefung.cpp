#include "run/pruefung.h"

#include <algorithm>
#include <array>
#include <memory>

#include "catalogue/stellenkatalog.h"
#include "documents/dokumente.h"
#include "finds/funddaten.h"
#include "kontext/pruef_kontext.h"
#include "platform/dateisystem.h"
#include "platform/fehler.h"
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
  if (!p.ErgebnisListe.empty()) p.HaengeAn({});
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

  enum class Begriffsladung { keine, vorKatalog, ohneKatalog };
  struct Schritt {
    const std::string* Datei;
    std::string_view Beschreibung;
    Begriffsladung Laden;
    Eingabe Liste;
    std::optional<Eingabe> Verzeichnis;
  };
  const std::array<Schritt, 6> schritte = {{
      {&auftrag.StellenDatei, "Stellenkatalog", Begriffsladung::vorKatalog, Eingabe::Stellenkatalog,
       std::nullopt},
      {&auftrag.Fotodatei, "Fotoliste", Begriffsladung::keine, Eingabe::Fotoliste,
       Eingabe::Fotoverzeichnis},
      {&auftrag.Funddaten, "Fund-/Probedaten", Begriffsladung::ohneKatalog, Eingabe::Funddaten,
       std::nullopt},
      {&auftrag.FundfotoListe, "Liste der Fundabbildungen", Begriffsladung::keine,
       Eingabe::Fundabbildungen, Eingabe::Fundabbildungsverzeichnis},
      {&auftrag.ZblListe, std::string_view("Liste der Zeichenblätter"), Begriffsladung::keine,
       Eingabe::Zeichenblaetter, Eingabe::Zeichenblattverzeichnis},
      {&auftrag.StelkartListe, "Liste der Stellenkarten", Begriffsladung::keine,
       Eingabe::Stellenkarten, Eingabe::Stellenkartenverzeichnis},
  }};
  std::array<std::int32_t, 6> fehler{};
  // Closes the record of the check under way: what it wrote and read.
  const auto schrittEnde = [&](const Schritt& schritt) {
    Pruefschritt s;
    s.Eingabe = schritt.Liste;
    s.Verzeichnis = schritt.Verzeichnis;
    s.ErsterBefund = ergebnis.Schritte.empty() ? 0 : ergebnis.Schritte.back().BefundEnde;
    s.BefundEnde = k.Protokoll.Befunde().size();
    s.ErsteGruppe = ergebnis.Schritte.empty() ? 0 : ergebnis.Schritte.back().GruppenEnde;
    s.GruppenEnde = k.Protokoll.Gruppen().size();
    s.Fehler = k.Protokoll.FehlerZahl;
    s.Dateien = std::move(k.Gelesen);
    k.Gelesen.clear();
    s.VerzeichnisPfad = std::move(k.VerzeichnisPfad);
    k.VerzeichnisPfad.clear();
    s.VerzeichnisDateien = k.Verzeichnisdateien;
    k.Verzeichnisdateien.reset();
    s.IstFundliste = k.IstFundliste;
    ergebnis.Schritte.push_back(std::move(s));
  };
  // What a run that ends early still hands over: the files read so far and the term lists.
  const auto endeFrueh = [&](const Schritt& schritt) {
    if (!k.Gelesen.empty()) schrittEnde(schritt);
    ergebnis.Ausgang = Ausgang::abgebrochen;
  };
  const Schritt* laufend = &schritte[0];

  try {
    for (std::size_t i = 0; i < schritte.size(); ++i) {
      const Schritt& schritt = schritte[i];
      laufend = &schritt;
      const std::string& datei = *schritt.Datei;
      k.Fortschritt.PruefeAbbruch();
      if (Genannt(datei)) {
        if (!platform::DateiExistiert(datei)) {
          endeFrueh(schritt);
          ergebnis.Meldung =
              Verbinde({k.Protokoll.Pfadtext(datei), " - Datei lässt sich nicht öffnen"_ansi});
          return ergebnis;
        }
        if (beobachter != nullptr) beobachter->DateiBeginnt(schritt.Beschreibung, datei);
        std::string ladefehler;
        if (schritt.Laden == Begriffsladung::vorKatalog) {
          ladefehler =
              terms::LadeBegriffslisten(k.Begriffe, einstellungen.BegriffslistenVerzeichnis,
                                        auftrag.ZORBegriffe, mitFunddaten);
        } else if (schritt.Laden == Begriffsladung::ohneKatalog && !mitKatalog) {
          ladefehler = terms::LadeBegriffslisten(
              k.Begriffe, einstellungen.BegriffslistenVerzeichnis, true, true);
        }
        if (!ladefehler.empty()) {
          endeFrueh(schritt);
          ergebnis.Meldung = std::move(ladefehler);
          return ergebnis;
        }
        switch (i) {
          case 0:
            catalogue::PruefeStellenkatalog(k, datei, auftrag.ZORBegriffe);
            break;
          case 1:
            documents::PruefeDokumentliste(k, documents::DokumentArt::daFoto, datei,
                                           auftrag.FotoVerz, mitKatalog, false);
            break;
          case 2:
            finds::PruefeFunddaten(k, datei, mitKatalog);
            break;
          case 3:
            documents::PruefeDokumentliste(k, documents::DokumentArt::daFundabbildung, datei,
                                           auftrag.FundFotoVerz, mitKatalog, mitFunddaten);
            break;
          case 4:
            documents::PruefeDokumentliste(k, documents::DokumentArt::daZeichenblatt, datei,
                                           auftrag.ZblVerz, mitKatalog, false);
            break;
          default:
            documents::PruefeDokumentliste(k, documents::DokumentArt::daStellenkarte, datei,
                                           auftrag.StkrtVerz, mitKatalog, false);
            break;
        }
      }
      fehler[i] = k.Protokoll.FehlerZahl;
      if (Genannt(datei)) schrittEnde(schritt);
      k.Protokoll.FehlerZahl = 0;
    }
  } catch (const platform::PlattformFehler& plattformFehler) {
    endeFrueh(*laufend);
    ergebnis.Meldung = plattformFehler.what();
    return ergebnis;
  } catch (const PruefungAbgebrochen&) {
    endeFrueh(*laufend);
    ergebnis.Meldung = "Prüfung abgebrochen"_ansi;
    return ergebnis;
  } catch (const std::bad_alloc&) {
    ergebnis.Ausgang = Ausgang::abgebrochen;
    ergebnis.Meldung = "Nicht genug Arbeitsspeicher für die Prüfung."_ansi;
    return ergebnis;
  }

  std::int64_t summe = 0;
  for (auto anzahl : fehler) summe += anzahl;
  if (summe == 0) {
    HaengeZusammenfassungAn(k, auftrag);
    ergebnis.Zusammenfassung = ZusammenfassungVon(k, auftrag);
  }

  ergebnis.Ausgang = summe == 0 ? Ausgang::keineFehler : Ausgang::fehlerGefunden;
  ergebnis.Begriffe = std::make_shared<const terms::Begriffslisten>(std::move(k.Begriffe));
  ergebnis.Gruppen = k.Protokoll.NimmGruppen();
  ergebnis.Befunde = k.Protokoll.NimmBefunde();
  ergebnis.Protokoll = std::move(k.Protokoll.ErgebnisListe);
  return ergebnis;
}

}  // namespace vk::run
