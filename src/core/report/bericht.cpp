/*
 * Turns the result of a finished check run into plain report values, joining the protocol's lines
 * with the structured steps, groups and findings that point into them by index. BaueBericht copies
 * request and settings, then walks the steps: files and hints first, then the groups a step owns,
 * then the findings or warnings of a group. Befundbeschreibung does the work for a single finding
 * and keeps the suggestion indexes between calls, so one object should serve a whole run. Protocol
 * text is matched and cut while still in Windows-1252 and converted as the last step. The tables
 * of input names and request fields rely on the numeric order of run::Eingabe.
 */
#include "report/bericht.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>

#include "csv/spalten.h"
#include "hints/vorschlaege.h"
#include "platform/dateisystem.h"
#include "protocol/meldungsarten.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::report {

using text::AnsiNachUtf8;
using text::literale::operator""_ansi;

namespace {

// The headers are kept in Windows-1252 because they are compared byte by byte with raw protocol
// lines; as UTF-8 the "ü" would be two bytes and would not match.
constexpr std::string_view kDateiKopf = "Fehlerprotokoll für Datei "_ansi;
constexpr std::string_view kVerzeichnisKopf = "Fehlerprotokoll für Verzeichnis "_ansi;
constexpr std::string_view kWarnungsKopf = "Warnungen für "_ansi;

// The cancelled case leaves the switch and shares the final return, so a value outside the
// enumeration is also reported as "abgebrochen".
std::string_view AusgangName(run::Ausgang ausgang) {
  switch (ausgang) {
    case run::Ausgang::keineFehler:
      return "keine_fehler";
    case run::Ausgang::fehlerGefunden:
      return "fehler_gefunden";
    case run::Ausgang::abgelehnt:
      return "abgelehnt";
    case run::Ausgang::abgebrochen:
      break;
  }
  return "abgebrochen";
}

std::optional<Zeitraum> ZeitraumVon(const rules::Zeitraum& zeitraum) {
  // Only two null dates together mean that there is no period; if just one is null, both are still
  // written out.
  if (zeitraum.Von == platform::kNulldatum && zeitraum.Bis == platform::kNulldatum) return {};
  return Zeitraum{IsoDatum(zeitraum.Von), IsoDatum(zeitraum.Bis)};
}

// The column the rules' field name stands for in the file's header table.
std::string Spalte(std::string_view feld, const run::Pruefschritt& schritt) {
  const csv::Spaltentabelle spalten = SpaltenVon(schritt);
  for (const auto spalte : spalten) {
    // Returns the table's own spelling, so a rule name that differs only in case still yields the
    // header name.
    if (text::GleichOhneFall(spalte, feld)) return std::string(spalte);
  }
  // The rules name the author and the date of every document list alike.
  if (feld == "Urheber" || feld == "Datum") {
    // Reached only when no column carries the name itself. A table with "Fotograf" but no
    // "Urheber" gives "Fotograf" for "Urheber"; the comparison here is exact, unlike the one
    // above.
    for (const auto spalte : spalten) {
      if ((feld == "Urheber" && (spalte == "Fotograf" || spalte == "Zeichner")) ||
          (feld == "Datum" && spalte == "Fotodatum")) {
        return std::string(spalte);
      }
    }
  }
  // Without a match, or with an empty table, the rule's own name is better than no column.
  return std::string(feld);
}

// "Problem bei Eintrag <Spalte> <Wert>: <Problem>".
Warnung LiesWarnung(std::string_view zeile) {
  // Undoes the joining done in rules::PruefePersonenName by cutting the line from both ends.
  // "Zeichner Firma Muster: <Problem>" becomes Spalte "Zeichner", Wert "Firma Muster" and the
  // problem text.
  Warnung w;
  if (zeile.starts_with(" *** ")) zeile.remove_prefix(5);
  if (zeile.starts_with(protocol::kWarnungsAnfang))
    zeile.remove_prefix(protocol::kWarnungsAnfang.size());
  // The problem is looked for at the end of the line because the value itself may contain ": ". If
  // no known problem fits, Problem stays empty and the text remains part of Wert.
  for (const auto problem : protocol::kWarnungsProbleme) {
    // The length test must come first: it keeps the subtraction below from wrapping around. The 2
    // is the length of ": ".
    if (zeile.size() >= problem.size() + 2 && zeile.ends_with(problem) &&
        zeile.substr(zeile.size() - problem.size() - 2, 2) == ": ") {
      w.Problem = AnsiNachUtf8(problem);
      zeile.remove_suffix(problem.size() + 2);
      break;
    }
  }
  // The first space ends the column name, so column names must not contain one; later spaces
  // belong to the value.
  const auto leer = zeile.find(' ');
  w.Spalte = AnsiNachUtf8(zeile.substr(0, leer));
  if (leer != std::string_view::npos) w.Wert = AnsiNachUtf8(zeile.substr(leer + 1));
  return w;
}

std::string OhneKopf(std::string_view zeile) {
  for (const auto kopf : {kDateiKopf, kVerzeichnisKopf, kWarnungsKopf}) {
    if (zeile.starts_with(kopf)) return AnsiNachUtf8(zeile.substr(kopf.size()));
  }
  // A line without a known header is passed on whole rather than dropped.
  return AnsiNachUtf8(zeile);
}

}  // namespace

// Suggestion indexes, built when the first finding needs them.
class Befundbeschreibung::Vorschlagsquelle {
 public:
  // The lists are only pointed to; the owning Befundbeschreibung keeps them alive. A null pointer
  // is allowed and means no suggestions.
  explicit Vorschlagsquelle(const terms::Begriffslisten* listen) : mListen(listen) {}

  // Chooses the term lists by message kind and field, searches them through an index built once,
  // and remembers the answer for each term. The result is a copy, so callers may move from it.
  std::vector<std::string> Fuer(const protocol::Meldungsart& art) {
    if (mListen == nullptr || art.Begriff.empty() || art.Gekuerzt) return {};
    std::vector<const terms::Begriffsliste*> quellen;
    if (art.Art == "begriff_nicht_in_liste") {
      quellen = {&mListen->AnspracheBegriffe};
    } else if (art.Art == "begriff_in_keiner_zor_liste") {
      quellen = {&mListen->AnspracheBegriffe, &mListen->MaterialBegriffe,
                 &mListen->MerkmalBegriffe};
    } else if (art.Art == "begriff_nicht_in_zor_liste") {
      // Any other field leaves quellen empty and ends below, before an entry is made in either
      // map.
      if (art.Feld == "Datierung") quellen = {&mListen->DatierungBegriffe};
      if (art.Feld == "Material") quellen = {&mListen->MaterialBegriffe};
      if (art.Feld == "Ansprache") quellen = {&mListen->FundanspracheBegriffe};
    }
    if (quellen.empty()) return {};
    // Kind and field together determine the lists chosen above, so they are enough as a key, for
    // example "begriff_nicht_in_zor_liste/Material". A new map entry holds a null pointer, which
    // marks the index as not yet built.
    auto& index = mIndexe[std::string(art.Art) + "/" + art.Feld];
    if (!index) {
      std::vector<std::string> begriffe;
      for (const auto* liste : quellen) {
        // Element 0 is the sorting slot of the list, never a term.
        for (std::size_t i = 1; i < liste->Eintraege.size(); ++i) {
          begriffe.push_back(liste->Eintraege[i].Begriff);
        }
      }
      index = std::make_unique<hints::Vorschlagsindex>(std::move(begriffe));
    }
    // The same unknown term tends to come back row after row.
    auto [eintrag, neu] =
        mGefunden.try_emplace(std::string(art.Art) + "/" + art.Feld + "/" + art.Begriff);
    // An empty answer is remembered too, so a term without suggestions is searched only once.
    if (neu) {
      // Terms are indexed and searched in the encoding of the lists; only the suggestions found
      // are converted.
      for (const auto& vorschlag : index->Vorschlaege(art.Begriff)) {
        eintrag->second.push_back(AnsiNachUtf8(vorschlag));
      }
    }
    return eintrag->second;
  }

 private:
  // Answers by kind, field and term, already in UTF-8. Entries stay for the life of the object.
  std::unordered_map<std::string, std::vector<std::string>> mGefunden;
  const terms::Begriffslisten* mListen;
  std::map<std::string, std::unique_ptr<hints::Vorschlagsindex>> mIndexe;
};

csv::Spaltentabelle SpaltenVon(const run::Pruefschritt& schritt) {
  switch (schritt.Eingabe) {
    case run::Eingabe::Stellenkatalog:
      return csv::kSpaltenStellenkatalog;
    case run::Eingabe::Fotoliste:
      return csv::kSpaltenFotoliste;
    case run::Eingabe::Funddaten:
      // The find data come in two layouts, and the step records which was recognised. The explicit
      // conversions give both branches of the conditional the same type.
      return schritt.IstFundliste ? csv::Spaltentabelle(csv::kSpaltenFundliste)
                                  : csv::Spaltentabelle(csv::kSpaltenEinzelfundliste);
    case run::Eingabe::Fundabbildungen:
      return csv::kSpaltenFundabbildungen;
    case run::Eingabe::Zeichenblaetter:
      return csv::kSpaltenZeichenblaetter;
    case run::Eingabe::Stellenkarten:
      return csv::kSpaltenStellenkarten;
    default:
      return {};
  }
}

// mListen must be declared before mVorschlaege: it is then initialised before its raw pointer is
// handed on, and destroyed after the object that uses that pointer.
Befundbeschreibung::Befundbeschreibung(std::shared_ptr<const terms::Begriffslisten> listen)
    : mListen(std::move(listen)), mVorschlaege(std::make_unique<Vorschlagsquelle>(mListen.get())) {}

// Defined here because destroying the unique_ptr needs the complete Vorschlagsquelle, which the
// header only declares.
Befundbeschreibung::~Befundbeschreibung() = default;

bool GruppeImVerzeichnis(const protocol::Gruppe& gruppe, const run::Pruefschritt& schritt,
                         std::string_view kopfzeile) {
  if (gruppe.Warnungen) return false;
  if (gruppe.Verzeichnis) return true;
  // The list's own name, as its header gives it; any other file header of a document list's
  // check names a file of its directory.
  const std::string listenName =
      schritt.Dateien.empty() ? std::string() : text::Utf8NachAnsi(schritt.Dateien[0].Pfad);
  // The comparison runs in Windows-1252, so the path is converted back first and kopfzeile must be
  // the raw protocol line. If the step read no file, listenName is empty and any named file counts
  // as one of the directory.
  return schritt.Verzeichnis && kopfzeile.starts_with(kDateiKopf) &&
         kopfzeile.substr(kDateiKopf.size()) != listenName;
}

// An entry occupies consecutive protocol lines: message, affected line if there is one, further
// lines. quelle.Datei must not be null, and zeile must be able to deliver all these lines.
Befund Befundbeschreibung::Beschreibe(const protocol::Befund& quelle,
                                      const protocol::Gruppe& gruppe, bool dateiImVerzeichnis,
                                      const run::Pruefschritt& schritt, const Zeilenleser& zeile) {
  Befund f;
  // An empty file name marks an entry about the directory itself, whose name only the group knows.
  const bool verzeichnis = quelle.Datei->empty();
  f.Datei = verzeichnis ? AnsiNachUtf8(gruppe.VerzeichnisName) : AnsiNachUtf8(*quelle.Datei);
  if (quelle.ZeilenNr > 0) f.Zeile = quelle.ZeilenNr;
  const std::string_view meldung = zeile(quelle.Meldungszeile);
  f.Meldung = AnsiNachUtf8(meldung);
  // Next line to read. With the message at 10, an affected line and two further lines, 11 goes to
  // BetroffeneZeile and 12 and 13 to WeitereZeilen.
  std::size_t weiter = quelle.Meldungszeile + 1;
  if (quelle.HatZeile) {
    f.BetroffeneZeile = AnsiNachUtf8(zeile(weiter));
    ++weiter;
  } else if (quelle.ZeilenNr > 0 && quelle.Zusatzzeilen == 0) {
    f.BetroffeneZeile = std::string();
  }
  for (std::size_t z = 0; z < quelle.Zusatzzeilen; ++z) {
    f.WeitereZeilen.push_back(AnsiNachUtf8(zeile(weiter + z)));
  }
  // The kind is recognised from the raw message, not from the converted f.Meldung.
  const protocol::Meldungsart art = protocol::BestimmeMeldungsart(meldung);
  f.Art = std::string(art.Art);
  // The header table belongs to the list, so an entry about a directory or a file in it gets no
  // column. Suggestions do not depend on this.
  if (!art.Feld.empty() && !verzeichnis && !dateiImVerzeichnis) {
    f.Feld = AnsiNachUtf8(Spalte(art.Feld, schritt));
  }
  f.Vorschlaege = mVorschlaege->Fuer(art);
  return f;
}

std::string IsoZeitpunkt(std::chrono::system_clock::time_point zeitpunkt) {
  using namespace std::chrono;
  // floor rounds towards the past, also before 1970: half a second before the epoch becomes
  // 1969-12-31T23:59:59Z, where truncation would give the epoch itself.
  const auto sekunden = floor<seconds>(zeitpunkt);
  const auto tage = floor<days>(sekunden);
  const year_month_day datum{tage};
  const hh_mm_ss<seconds> zeit{sekunden - tage};
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                static_cast<int>(datum.year()), static_cast<unsigned>(datum.month()),
                static_cast<unsigned>(datum.day()), static_cast<int>(zeit.hours().count()),
                static_cast<int>(zeit.minutes().count()), static_cast<int>(zeit.seconds().count()));
  return puffer;
}

std::string IsoDatum(platform::Datum datum) {
  const platform::Kalendertag tag = platform::KalendertagVon(datum);
  char puffer[16];
  std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02d", tag.Jahr, tag.Monat, tag.Tag);
  return puffer;
}

std::string_view EingabeName(run::Eingabe eingabe) {
  // Indexed by the numeric value of run::Eingabe, so the order must follow the enumeration and the
  // value must be below 10.
  static constexpr std::array<std::string_view, 10> kNamen = {
      "Stellenkatalog",  "Fotoliste",
      "Fotoverzeichnis", "Funddaten",
      "Fundabbildungen", "Fundabbildungsverzeichnis",
      "Zeichenblaetter", "Zeichenblattverzeichnis",
      "Stellenkarten",   "Stellenkartenverzeichnis"};
  return kNamen[static_cast<std::size_t>(eingabe)];
}

std::vector<std::string_view> AlleArten() {
  std::vector<std::string_view> arten;
  for (const auto& vorlage : protocol::Meldungsvorlagen()) {
    // Several templates can share a kind. The linear search keeps the order of first appearance,
    // which a sorted set would lose.
    if (std::find(arten.begin(), arten.end(), vorlage.Art) == arten.end()) {
      arten.push_back(vorlage.Art);
    }
  }
  arten.push_back(protocol::kUnbekannteArt);
  return arten;
}

Bericht BaueBericht(const run::PruefAuftragRec& auftrag,
                    const run::Laufeinstellungen& einstellungen, const run::Pruefergebnis& ergebnis,
                    const Berichtsrahmen& rahmen) {
  Bericht b;
  b.ProgrammName = rahmen.ProgrammName;
  b.ProgrammVersion = rahmen.ProgrammVersion;
  b.GeprueftAm = IsoZeitpunkt(rahmen.Beginn);
  b.Heute = IsoDatum(einstellungen.Heute);

  // Must have the same order as run::Eingabe, because the index is cast to it below: index 2 pairs
  // FotoVerz with "Fotoverzeichnis". Unnamed inputs keep their row with empty texts.
  const std::array<const std::string*, 10> eingaben = {
      &auftrag.StellenDatei,  &auftrag.Fotodatei,    &auftrag.FotoVerz, &auftrag.Funddaten,
      &auftrag.FundfotoListe, &auftrag.FundFotoVerz, &auftrag.ZblListe, &auftrag.ZblVerz,
      &auftrag.StelkartListe, &auftrag.StkrtVerz};
  for (std::size_t i = 0; i < eingaben.size(); ++i) {
    b.Anfrage.Eingaben.push_back({std::string(EingabeName(static_cast<run::Eingabe>(i))),
                                  *eingaben[i], platform::AbsoluterPfad(*eingaben[i])});
  }
  b.Anfrage.Begriffe = auftrag.ZORBegriffe ? "zor" : "richtlinien-2011";
  b.Anfrage.BegriffslistenVerzeichnis = einstellungen.BegriffslistenVerzeichnis;
  const csv::CSVParamRec& csv = einstellungen.CSVParameter;
  b.Anfrage.Trennzeichen = AnsiNachUtf8(csv.Trennzeichen);
  b.Anfrage.Feldbegrenzung = AnsiNachUtf8(csv.Feldbegrenzung);
  // The setting is a text, and any non-empty content counts as yes.
  b.Anfrage.BegrenzungAlleFelder = !csv.BegrenzungAlleFelder.empty();
  b.Anfrage.FeldnamenInErsterZeile = csv.FeldnamenInErsterZeile;

  b.Ausgang = std::string(AusgangName(ergebnis.Ausgang));
  if (!ergebnis.Meldung.empty()) b.Meldung = AnsiNachUtf8(ergebnis.Meldung);

  // Decides only about groups and findings; files, hints and directory figures are reported even
  // when the protocol is not shown.
  const bool gezeigt = ergebnis.ProtokollAnzeigen();
  const auto& zeilen = ergebnis.Protokoll;
  Befundbeschreibung beschreibung(ergebnis.Begriffe);
  // Refers to the lines inside ergebnis without copying or checking the index, so ergebnis must
  // outlive the reader.
  const Zeilenleser zeile = [&zeilen](std::size_t i) { return std::string_view(zeilen[i]); };
  // A vector instead of a map, so that files stay in the order of their first finding.
  std::vector<std::pair<std::string, std::size_t>> jeDatei;
  const auto zaehle = [&](const std::string& datei) {
    for (auto& [name, anzahl] : jeDatei) {
      if (name == datei) {
        ++anzahl;
        return;
      }
    }
    jeDatei.emplace_back(datei, 1);
  };

  for (const run::Pruefschritt& schritt : ergebnis.Schritte) {
    const std::string eingabe(EingabeName(schritt.Eingabe));
    for (const GeleseneDatei& datei : schritt.Dateien) {
      b.Zahlen.Dateien.push_back({datei.Pfad, eingabe, datei.Zeilen, datei.Bytes});
      if (datei.Hinweis.empty()) continue;
      Hinweis h;
      h.Datei = datei.Pfad;
      h.Eingabe = eingabe;
      for (const auto kennung : datei.Hinweis.Kennungen()) h.Arten.emplace_back(kennung);
      h.Text = datei.Hinweis.Text;
      // The example is given as a pair or not at all; Gelesen decides for both.
      if (!datei.Hinweis.Gelesen.empty()) {
        h.Gemeint = datei.Hinweis.Gemeint;
        h.Gelesen = datei.Hinweis.Gelesen;
      }
      if (datei.Hinweis.ErsteNurLfZeile > 0) h.Zeile = datei.Hinweis.ErsteNurLfZeile;
      b.Hinweise.push_back(std::move(h));
    }
    // Without a directory this falls back to the step's own input. The view may point into
    // eingabe, which lives as long as this loop pass.
    const std::string_view verzeichnisArt =
        schritt.Verzeichnis ? EingabeName(*schritt.Verzeichnis) : std::string_view(eingabe);
    if (schritt.VerzeichnisDateien) {
      b.Zahlen.Verzeichnisse.push_back(
          {schritt.VerzeichnisPfad, std::string(verzeichnisArt), *schritt.VerzeichnisDateien});
    }
    if (!gezeigt) continue;

    // GruppenEnde is exclusive: 2 and 5 cover groups 2, 3 and 4. The second bound stops at the
    // groups that exist.
    for (std::size_t g = schritt.ErsteGruppe;
         g < schritt.GruppenEnde && g < ergebnis.Gruppen.size(); ++g) {
      const protocol::Gruppe& gruppe = ergebnis.Gruppen[g];
      Dateigruppe d;
      const std::string_view kopf = gruppe.Kopfzeile < zeilen.size()
                                        ? std::string_view(zeilen[gruppe.Kopfzeile])
                                        : std::string_view();
      d.Pfad = OhneKopf(kopf);
      d.Verzeichnis = GruppeImVerzeichnis(gruppe, schritt, kopf);
      d.Art = std::string(d.Verzeichnis ? verzeichnisArt : std::string_view(eingabe));
      // Anzahl has two meanings: in a warnings group it counts protocol lines from ErsteZeile,
      // otherwise findings from ErsterBefund.
      if (gruppe.Warnungen) {
        for (std::size_t z = gruppe.ErsteZeile;
             z < gruppe.ErsteZeile + gruppe.Anzahl && z < zeilen.size(); ++z) {
          d.Warnungen.push_back(LiesWarnung(zeilen[z]));
        }
        // The count has to be taken before d is moved away in the next line.
        b.Zahlen.Warnungen += d.Warnungen.size();
        b.Dateien.push_back(std::move(d));
        continue;
      }
      for (std::size_t i = gruppe.ErsterBefund;
           i < gruppe.ErsterBefund + gruppe.Anzahl && i < ergebnis.Befunde.size(); ++i) {
        // The flag is true only for a file header that names a file of the directory; a true
        // directory group is passed as false.
        Befund f = beschreibung.Beschreibe(ergebnis.Befunde[i], gruppe,
                                           d.Verzeichnis && !gruppe.Verzeichnis, schritt, zeile);
        // Must precede the move, which leaves f.Datei unspecified.
        zaehle(f.Datei);
        d.Befunde.push_back(std::move(f));
      }
      b.Zahlen.Befunde += d.Befunde.size();
      b.Dateien.push_back(std::move(d));
    }
  }
  for (auto& [datei, anzahl] : jeDatei) b.Zahlen.BefundeJeDatei.push_back({datei, anzahl});

  // A summary is dropped unless the run ended without errors, even if the result carries one.
  if (ergebnis.Zusammenfassung && ergebnis.Ausgang == run::Ausgang::keineFehler) {
    const run::Zusammenfassung& quelle = *ergebnis.Zusammenfassung;
    Zusammenfassung z;
    if (quelle.MitProjektion) {
      z.Projektion = AnsiNachUtf8(quelle.Projektion);
      // emplace makes the list present even when it stays empty, which tells "no activities" from
      // "not shown". StellenOhneFoto below works the same way.
      z.Aktivitaeten.emplace();
      for (const auto& aktivitaet : quelle.Aktivitaeten)
        z.Aktivitaeten->push_back(AnsiNachUtf8(aktivitaet));
      // Assigning an empty inner optional still sets the outer one, so "keine Angaben" remains
      // distinct from a missing line.
      z.Bearbeitungszeitraum = ZeitraumVon(quelle.Bearbeitung);
    }
    z.Vollstaendig = quelle.MitFotos;
    if (quelle.MitFotos) {
      z.Fotozeitraum = ZeitraumVon(quelle.FotoDatum);
      z.StellenOhneFoto.emplace();
      for (const auto& stelle : quelle.StellenOhneFoto)
        z.StellenOhneFoto->push_back(AnsiNachUtf8(stelle));
      z.FotosZuStelle1 = quelle.FotosZuStelle1;
    }
    if (quelle.MitFunddaten)
      z.FunddatenFormat = quelle.IstFundliste ? "Fundliste" : "Einzelfundliste";
    b.Zusammenfassung = std::move(z);
  }
  b.Zahlen.DauerSekunden = rahmen.DauerSekunden;
  return b;
}

}  // namespace vk::report
