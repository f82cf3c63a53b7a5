/*
 * Finds out which kind of message a finished German text is by matching it against a table of
 * templates, and picks the column and the term out of it. Zerlege splits each template into parts
 * once, ZerlegteVorlagen keeps the result, and BestimmeMeldungsart tries the templates in table
 * order with a fresh Abgleich for each that survives a quick look. The first match wins, so the
 * order of the table is part of the logic. The table and the split templates share their index.
 */
#include "protocol/meldungsarten.h"

#include <array>
#include <vector>

#include "text/ansi.h"
#include "text/text.h"

namespace vk::protocol {

using text::literale::operator""_ansi;

namespace {

// Templates that begin with text come first; those that begin with a placeholder last, so that
// a text they would swallow whole is tried against its own template first.
constexpr std::array kVorlagen = {
    Meldungsvorlage{"begrenzung_fehlt", "Feld mit Begrenzung {*} erwartet.", ""},
    Meldungsvorlage{"kopfzeile_falsch", "Kopfzeile von {*}: {feld} erwartet, aber {*} gefunden.",
                    ""},
    Meldungsvorlage{"dateiendung_nicht_erlaubt", "Erlaubte Dateierweiterungen für {*}: {*}"_ansi,
                    ""},
    Meldungsvorlage{"zu_wenige_felder", "Mindestens {zahl} Felder pro csv-Zeile erwartet{*}", ""},
    Meldungsvorlage{"mid_datei_fehlt", "MID-Datei zur MIF-Datei nicht gefunden.", ""},
    Meldungsvorlage{"mif_coordsys_fehlt", "Keine CoordSys-Zeile in Mif-Datei gefunden", ""},
    Meldungsvorlage{"mif_projektion_falsch", "Keine Gauss-Krüger- bzw. ETRS89-Projektion"_ansi, ""},
    Meldungsvorlage{"mif_felddefinitionen_fehlen", "Mindestens {zahl} Felddefinitionen erwartet",
                    ""},
    Meldungsvorlage{"mif_columns_fehlt",
                    "Keine Columns-Zeile hinter CoordSys-Zeile in Mif-Datei gefunden", ""},
    Meldungsvorlage{"mif_feldname_fehlt", "FeldName {feld} nicht gefunden.", ""},
    Meldungsvorlage{"mif_objekttyp_verboten",
                    "Stellen dürfen nur als Polygone digitalisiert werden. Doch die Mif-Datei "
                    "enthält mindestens ein Objekt vom Typ {*}"_ansi,
                    ""},
    Meldungsvorlage{"pflichtfeld_leer", "Pflichtfeld {feld} nicht gefüllt."_ansi, ""},
    Meldungsvorlage{"eintrag_illegal", "Illegaler Eintrag in Feld {feld}: {*}", ""},
    Meldungsvorlage{"wert_ausserhalb_bereich", "Wert im Bereich {*} bis {*} erwartet.", ""},
    Meldungsvorlage{"datum_mid_format",
                    "In Datumsfeld {feld} werden im MID-Format 8 Zeichen erwartet (jjjjmmtt).", ""},
    Meldungsvorlage{"datum_ungueltig", "Ungültiger Eintrag in Feld {feld}: {*}"_ansi, ""},
    Meldungsvorlage{"datum_jahr_nicht_vierstellig", "Keine vierstellige Jahreszahl in {feld}: {*}",
                    ""},
    Meldungsvorlage{"datum_in_zukunft", "Datum {*} liegt in der Zukunft", "Datum"},
    Meldungsvorlage{"datum_zu_alt", "Datum {*}, aber Datum nach dem {*} erwartet", "Datum"},
    Meldungsvorlage{"eintrag_zu_lang", "Zu langer Eintrag in Feld {feld}: {*}", ""},
    Meldungsvorlage{"aktivitaet_format", "Aktivitätsnummer im Format NW 2018/1009 erwartet{*}"_ansi,
                    "Aktivitaet"},
    Meldungsvorlage{"aktivitaet_jahr_ungueltig", "Aktivitätsnummer {*}: Jahrangabe ???"_ansi,
                    "Aktivitaet"},
    Meldungsvorlage{"aktivitaet_nummer_ungueltig", "Aktivitätsnummer {*}: lfd. Nummer ???"_ansi,
                    "Aktivitaet"},
    Meldungsvorlage{"aktivitaet_kleinbuchstaben",
                    "Aktivitätsnummer {*}: nur Großschreibung erlaubt."_ansi, "Aktivitaet"},
    Meldungsvorlage{
        "aktivitaet_kuerzel_unbekannt",
        "Aktivitätsnummer {*} - erlaubte Außenstellenkürzel sind nur: NI, NW, OV und PR"_ansi,
        "Aktivitaet"},
    Meldungsvorlage{"aktivitaet_jahr_in_zukunft", "Jahr der Aktivität liegt in der Zukunft"_ansi,
                    "Aktivitaet"},
    Meldungsvorlage{"aktivitaet_nicht_im_katalog",
                    "Aktivität {*} bei Funddaten, aber nicht im Stellenkatalog"_ansi, "Aktivitaet"},
    Meldungsvorlage{"zeichnung_format",
                    "Zeichnungsangaben im Format Stelle-Position erwartet, z.B. 93-5", "Zeichnung"},
    Meldungsvorlage{"zeichnung_nicht_numerisch",
                    "Bei einer Zeichnung sind Stelle und Position als Ziffern anzugeben.",
                    "Zeichnung"},
    Meldungsvorlage{"stellennummer_nicht_positiv", "Stellennummer muss größer als 0 sein."_ansi,
                    "StellenNr"},
    Meldungsvorlage{"fundstelle_nicht_im_katalog",
                    "Stellennummer {*} von Fund nicht in Stellenkatalog erfasst.", "StellenNr"},
    Meldungsvorlage{"stelle_doppelt", "Mehrere Einträge für {*}"_ansi, "StellenNr"},
    Meldungsvorlage{"sichtbar_ungueltig",
                    "Feldinhalt im Feld Sichtbar: {*}, erlaubt sind jedoch nur: sehr gut, gut, "
                    "mäßig, schlecht"_ansi,
                    "Sichtbar"},
    Meldungsvorlage{"kreuzfeld_ungueltig",
                    "Feldinhalt im Feld {feld}: {*}, erlaubt sind jedoch nur ein leerer Eintrag "
                    "oder X",
                    ""},
    Meldungsvorlage{"kein_und_restbefund",
                    "KeinBefund und RestBefund dürfen nicht gleichzeitig angekreuzt werden."_ansi,
                    "RestBefund"},
    Meldungsvorlage{"datierung_ohne_datkode",
                    "Eintrag im Feld Datierung, aber kein passender DatKode", "Datkode"},
    Meldungsvorlage{"datkode_illegal", "Illegaler DatKode {*}", "Datkode"},
    Meldungsvorlage{"rechts_nicht_kleiner",
                    "Eintrag in Feld Rechts muss kleiner sein als Wert in Feld RechtsBis.",
                    "Rechts"},
    Meldungsvorlage{"hoch_nicht_kleiner",
                    "Eintrag in Feld Hoch muss kleiner sein als Wert in Feld HochBis.", "Hoch"},
    Meldungsvorlage{"oberkante_unter_unterkante",
                    "Messwert für Oberkante unterhalb der Unterkante???"_ansi, "TiefeOK"},
    Meldungsvorlage{"begriff_nicht_in_liste",
                    "Begriff {begriff} nicht in Liste Liste_ZOR-Befundansprachen.csv verzeichnet.",
                    "BefAnsprac"},
    Meldungsvorlage{"befundansprache_semikolon_zu_viel", "Befundansprache: {*}: Semikolon zu viel",
                    "BefAnsprac"},
    Meldungsvorlage{"begriff_in_keiner_zor_liste",
                    "Begriff: {begriff} weder in ZOR-Listen für Ansprache, Material noch "
                    "Merkmale enthalten"_ansi,
                    "BefAnsprac"},
    Meldungsvorlage{"begriff_passt_nicht_zu_kode",
                    "Zu {feld:Datkode=Datierung|Befundkode=BefAnsprac} {zahl} wird {*} <{*}> "
                    "erwartet.",
                    ""},
    Meldungsvorlage{"unternummer_nicht_positiv", "Unternummer muss größer als 0 sein."_ansi,
                    "Unternr"},
    Meldungsvorlage{"punktnummer_doppelt", "Zweiter Eintrag mit dieser Punktnummer: {*}",
                    "Punktnr"},
    Meldungsvorlage{"funddatensatz_abweichung",
                    "Abweichung bei gleicher Funddatensatzbezeichnung in Feld {feld}", ""},
    Meldungsvorlage{"fund_sortierung_fehlt",
                    "Fehlende Sortierung, betrifft eindeutige Fundbezeichnung {*}", ""},
    Meldungsvorlage{"fund_sortierung_falsch", "Fehler in der Sortierung der Funddatensätze"_ansi,
                    ""},
    Meldungsvorlage{"fundliste_kopfzeile_unbekannt",
                    "Kopfzeile weder von Fundliste noch von Einzelfundliste.", ""},
    Meldungsvorlage{"stelle_fehlt_im_katalog", "Folgende Stelle fehlt im Stellenkatalog: {*}",
                    "StellenNr"},
    Meldungsvorlage{"fund_fehlt_in_funddaten",
                    "Folgender Fund-/Probe-Datensatz fehlt in den Fund-/Probe-Daten: {*}", ""},
    Meldungsvorlage{"listeneintrag_doppelt", "Mehrere Listeneinträge für {*}"_ansi, ""},
    Meldungsvorlage{"kein_verzeichnisname", "Angabe im Feld {*} ist kein Verzeichnisname.", ""},
    Meldungsvorlage{"verzeichnis_leer", "Keine Dateien im Verzeichnis {*}", ""},
    Meldungsvorlage{"datei_ohne_listeneintrag", "Kein Listen-Eintrag zu {*}: {*}", ""},
    Meldungsvorlage{"dateinamen_falsch",
                    "{zahl} Dateiname(n) im falschen Format, Beispiel(e) {*}; Beispiel für "
                    "richtiges Format: {*}"_ansi,
                    ""},
    Meldungsvorlage{"dateinamen_alle_falsch",
                    "{*}: Alle Dateien im falschen Format, richtiges Format ist {*}", ""},
    Meldungsvorlage{"begriff_nicht_in_zor_liste",
                    "{feld:Datierung|Material-Begriff=Material|Fundansprache-Begriff=Ansprache} "
                    "{begriff} nicht in ZOR-Liste verzeichnet.",
                    ""},
    Meldungsvorlage{"kode_nicht_in_liste",
                    "{feld:Datkode|Befundkode} {zahl} nicht in Liste verzeichnet.", ""},
    Meldungsvorlage{"positionsnummer_nicht_positiv",
                    "{feld:Posnr|Punktnr} muss größer als 0 sein."_ansi, ""},
    Meldungsvorlage{"zu_wenige_zeilen", "{*} mit mindestens 2 Zeilen erwartet.", ""},
    Meldungsvorlage{"datei_aus_liste_fehlt", "{*} aus Liste nicht gefunden.", ""},
};

// A template taken apart into literal texts and placeholders.
struct Teil {
  // The kinds follow the placeholders: Beliebig for {*}, Zahl for {zahl}, Feld for {feld}, Begriff
  // for {begriff}, and Wahl for a list of words such as {feld:Posnr|Punktnr}.
  enum class Typ { Text, Beliebig, Zahl, Feld, Wahl, Begriff } Art = Typ::Text;
  // Filled only for the kind Text. Like the words below it is a view into the pattern, which must
  // outlive the part; the patterns of kVorlagen last as long as the program.
  std::string_view Text;
  // For Wahl: the words and the column each gives.
  std::vector<std::pair<std::string_view, std::string_view>> Woerter;
};

// Cuts the pattern from the front, one literal or placeholder per round. "Zu
// {feld:Datkode=Datierung|Befundkode=BefAnsprac} {zahl} wird ..." becomes Text "Zu ", Wahl with
// two pairs, Text " ", Zahl, Text " wird " and so on.
std::vector<Teil> Zerlege(std::string_view muster) {
  std::vector<Teil> teile;
  while (!muster.empty()) {
    const auto auf = muster.find('{');
    if (auf != 0) {
      teile.push_back({Teil::Typ::Text, muster.substr(0, auf), {}});
      // Without a further brace the rest of the pattern was the last literal. auf is npos then and
      // must not reach remove_prefix.
      if (auf == std::string_view::npos) break;
      muster.remove_prefix(auf);
      continue;
    }
    // A pattern must close each brace it opens. If the closing one were absent, zu + 1 would wrap
    // to 0, nothing would be removed and the loop would not end.
    const auto zu = muster.find('}');
    const std::string_view name = muster.substr(1, zu - 1);
    muster.remove_prefix(zu + 1);
    Teil teil;
    if (name == "*") {
      teil.Art = Teil::Typ::Beliebig;
    } else if (name == "zahl") {
      teil.Art = Teil::Typ::Zahl;
    } else if (name == "feld") {
      teil.Art = Teil::Typ::Feld;
    } else if (name == "begriff") {
      teil.Art = Teil::Typ::Begriff;
    } else {
      // Every other name lands here, a mistyped one too. Without a colon, npos + 1 is 0 and the
      // whole name is read as the word list, so the placeholder would match only its own name.
      teil.Art = Teil::Typ::Wahl;
      std::string_view woerter = name.substr(name.find(':') + 1);
      while (!woerter.empty()) {
        const auto strich = woerter.find('|');
        const std::string_view wort = woerter.substr(0, strich);
        const auto gleich = wort.find('=');
        // A word without "=" names its column itself: Posnr gives Posnr, while
        // Material-Begriff=Material matches the long word and reports Material.
        if (gleich == std::string_view::npos) {
          teil.Woerter.emplace_back(wort, wort);
        } else {
          teil.Woerter.emplace_back(wort.substr(0, gleich), wort.substr(gleich + 1));
        }
        if (strich == std::string_view::npos) break;
        woerter.remove_prefix(strich + 1);
      }
    }
    teile.push_back(std::move(teil));
  }
  return teile;
}

// Splits all templates on the first call and returns the same vectors afterwards. Entry v belongs
// to kVorlagen[v], so nothing may be skipped or sorted here.
const std::vector<std::vector<Teil>>& ZerlegteVorlagen() {
  static const std::vector<std::vector<Teil>> zerlegt = [] {
    std::vector<std::vector<Teil>> v;
    for (const auto& vorlage : kVorlagen) v.push_back(Zerlege(vorlage.Muster));
    return v;
  }();
  return zerlegt;
}

// Matches teile[i...] against text from pos to its end. A text cut at 255 bytes may end
// anywhere in the template.
class Abgleich {
 public:
  // Keeps a reference to the parts and a view of the text, so both must outlive the object. Only a
  // text of exactly kMaxText bytes counts as possibly cut; a shorter one has to fit its template
  // to the end.
  Abgleich(const std::vector<Teil>& teile, std::string_view text)
      : mTeile(teile), mText(text), mKuerzbar(text.size() == text::kMaxText) {}

  // Works by recursion: each part takes a piece of the text and asks whether the remaining parts
  // fit what follows. Feld and Begriff are written only after that inner call has succeeded, and
  // Gekuerzt only where true is returned and passed straight up. Failed attempts therefore leave
  // no trace in Ergebnis.
  bool Passt(std::size_t i, std::size_t pos) {
    // With the parts used up, the text must be used up too; trailing characters make the template
    // fail. A text of full length that fits completely is not marked as Gekuerzt.
    if (i == mTeile.size()) return pos == mText.size();
    // The text ends while parts are still open. That is a match only for a text that may have been
    // cut; otherwise the part below decides, and a closing {*} may still take the empty rest.
    if (pos == mText.size() && mKuerzbar) {
      Ergebnis.Gekuerzt = true;
      return true;
    }
    const Teil& teil = mTeile[i];
    const std::string_view rest = mText.substr(pos);
    switch (teil.Art) {
      case Teil::Typ::Text: {
        if (rest.starts_with(teil.Text)) return Passt(i + 1, pos + teil.Text.size());
        // The cut lies inside this literal: what is left of the text is the beginning of the
        // literal.
        if (mKuerzbar && teil.Text.starts_with(rest)) {
          Ergebnis.Gekuerzt = true;
          return true;
        }
        return false;
      }
      case Teil::Typ::Zahl: {
        std::size_t ende = pos;
        if (ende < mText.size() && mText[ende] == '-') ++ende;
        const std::size_t ziffern = ende;
        while (ende < mText.size() && mText[ende] >= '0' && mText[ende] <= '9') ++ende;
        // At least one digit is required, and a minus alone does not count. The digits are taken
        // greedily with no second try for a shorter number, which suffices because every {zahl} in
        // the table is followed by a space.
        return ende > ziffern && Passt(i + 1, ende);
      }
      case Teil::Typ::Wahl:
        for (const auto& [wort, feld] : teil.Woerter) {
          // The words are tried in the order of the template, and a word counts only if the rest
          // of the template fits behind it.
          if (rest.starts_with(wort) && Passt(i + 1, pos + wort.size())) {
            Ergebnis.Feld = std::string(feld);
            return true;
          }
        }
        return false;
      case Teil::Typ::Feld:
        // A column name has at least one character and no space. The shortest name is tried first
        // and grows by one character: in "Pflichtfeld Rechts nicht ..." the attempts R, Re and so
        // on fail until Rechts is followed by the literal " nicht ...".
        for (std::size_t ende = pos + 1; ende <= mText.size() && mText[ende - 1] != ' '; ++ende) {
          if (Passt(i + 1, ende)) {
            // The inner call has already returned, so a column found further back in the text
            // stays and this one only fills a gap.
            if (Ergebnis.Feld.empty()) Ergebnis.Feld = std::string(mText.substr(pos, ende - pos));
            return true;
          }
        }
        return false;
      case Teil::Typ::Beliebig:
      case Teil::Typ::Begriff:
        break;
    }
    // Any text: the shortest one after which the rest of the template fits. When a literal
    // follows, only the places where it begins are tried.
    const bool literal = i + 1 < mTeile.size() && mTeile[i + 1].Art == Teil::Typ::Text;
    // Starts at pos, so the placeholder may be empty. As the last part it fits only when ende
    // reaches the end of the text, and so takes all the rest.
    for (std::size_t ende = pos; ende <= mText.size(); ++ende) {
      if (literal) {
        // Jumps to the next place where the literal begins. If the template does not fit from
        // there, the loop goes on one character later: a first " erwartet" in the middle of the
        // text is passed over in favour of the one at its end.
        ende = mText.find(mTeile[i + 1].Text, ende);
        if (ende == std::string_view::npos) {
          if (!mKuerzbar) return false;
          // The literal does not occur, but the text may have been cut before it was complete. The
          // placeholder then takes everything up to the cut, and the call below sets Gekuerzt and
          // succeeds.
          ende = mText.size();
        }
      }
      if (Passt(i + 1, ende)) {
        // Only {begriff} is reported; what a {*} covers is matched and dropped.
        if (teil.Art == Teil::Typ::Begriff) {
          Ergebnis.Begriff = std::string(mText.substr(pos, ende - pos));
        }
        return true;
      }
    }
    return false;
  }

  // Holds Feld, Begriff and Gekuerzt after a successful Passt. Art is left to BestimmeMeldungsart,
  // because the parts do not know their template. It is not reset between calls, so one object
  // serves one attempt.
  Meldungsart Ergebnis;

 private:
  const std::vector<Teil>& mTeile;
  std::string_view mText;
  bool mKuerzbar;
};

}  // namespace

// The span refers to the static table and stays valid for the whole program. Its order is the
// order in which the templates are tried.
std::span<const Meldungsvorlage> Meldungsvorlagen() { return kVorlagen; }

// Returns the kind of the first template that fits the whole message, with the column, the term
// and the mark for a cut text where they apply.
Meldungsart BestimmeMeldungsart(std::string_view meldung) {
  const auto& zerlegt = ZerlegteVorlagen();
  for (std::size_t v = 0; v < kVorlagen.size(); ++v) {
    const auto& teile = zerlegt[v];
    // Most templates begin with text: a quick look at it rules them out.
    if (!teile.empty() && teile[0].Art == Teil::Typ::Text &&
        meldung.substr(0, teile[0].Text.size()) != teile[0].Text.substr(0, meldung.size())) {
      // Both sides were shortened to the same length for the comparison, so a message shorter than
      // the leading literal can get past this point. Passt then accepts it only if it has the full
      // length of a cut text.
      continue;
    }
    Abgleich abgleich(teile, meldung);
    if (abgleich.Passt(0, 0)) {
      Meldungsart art = std::move(abgleich.Ergebnis);
      art.Art = kVorlagen[v].Art;
      // A column read from the text comes first; the table supplies one only when no placeholder
      // did. "Illegaler DatKode 7" has just a {*} and so gets Datkode from its entry.
      if (art.Feld.empty()) art.Feld = std::string(kVorlagen[v].Feld);
      return art;
    }
  }
  // No template fits, which includes the empty message: the caller gets a default Meldungsart with
  // none of its members set here.
  return {};
}

}  // namespace vk::protocol
