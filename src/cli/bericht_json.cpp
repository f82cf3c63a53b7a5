/*
 * Turns a check report into JSON text and saves it to a file. Json builds the whole tree in
 * memory, BerichtAlsJson writes it out as text and escapes a few control characters, and
 * SchreibeBericht stores the result. ordered_json keeps the keys in the order of assignment, so
 * moving a statement in Json changes the output. Small helpers turn absent values into null
 * instead of dropping the key, so a reader finds nearly the same keys in each report.
 */
#include "bericht_json.h"

#include <nlohmann/json.hpp>

#include "platform/dateisystem.h"

namespace vk::cli {

namespace {

using nlohmann::ordered_json;

template <class T>
ordered_json Oder(const std::optional<T>& wert) {
  // Both branches name ordered_json because the conditional operator needs a common type, which T
  // and nullptr need not have.
  return wert ? ordered_json(*wert) : ordered_json(nullptr);
}

// For strings that mark "not given" by being empty; they come out as null, not as "".
ordered_json Text(const std::string& text) {
  return text.empty() ? ordered_json(nullptr) : ordered_json(text);
}

// Keeps three states apart: no outer value gives null, an outer value without an inner one gives
// an object whose von and bis are null, and a full one gives both ends.
ordered_json ZeitraumJson(const std::optional<std::optional<report::Zeitraum>>& zeitraum) {
  if (!zeitraum) return nullptr;
  if (!*zeitraum) return ordered_json{{"von", nullptr}, {"bis", nullptr}};
  return ordered_json{{"von", (*zeitraum)->Von}, {"bis", (*zeitraum)->Bis}};
}

ordered_json BefundJson(const report::Befund& f) {
  ordered_json j;
  j["datei"] = f.Datei;
  j["zeile"] = Oder(f.Zeile);
  j["meldung"] = f.Meldung;
  j["betroffene_zeile"] = Oder(f.BetroffeneZeile);
  // Unlike the other keys, this one is left out when there is nothing to list, so readers must
  // take its absence as an empty list.
  if (!f.WeitereZeilen.empty()) j["weitere_zeilen"] = f.WeitereZeilen;
  j["art"] = f.Art;
  j["feld"] = Oder(f.Feld);
  j["vorschlaege"] = f.Vorschlaege;
  return j;
}

ordered_json Json(const report::Bericht& b) {
  ordered_json j;
  j["format"] = "velaskanter-bericht";
  j["formatversion"] = 1;
  // The library turns a braced list into an object when each element is a pair that starts with a
  // string; otherwise it becomes an array. The nested braces below rely on this.
  j["programm"] = {{"name", b.ProgrammName}, {"version", b.ProgrammVersion}};
  j["geprueft_am"] = b.GeprueftAm;
  j["heute"] = b.Heute;

  // Created as an array explicitly, here and for the lists below: a default value would stay null
  // without entries, where readers expect [].
  ordered_json eingaben = ordered_json::array();
  for (const auto& e : b.Anfrage.Eingaben) {
    eingaben.push_back(
        {{"eingabe", e.Eingabe}, {"angabe", Text(e.Angabe)}, {"absolut", Text(e.Absolut)}});
  }
  j["anfrage"] = {{"eingaben", eingaben},
                  {"begriffe", b.Anfrage.Begriffe},
                  {"begriffslisten_verzeichnis", b.Anfrage.BegriffslistenVerzeichnis},
                  {"csv",
                   {{"trennzeichen", b.Anfrage.Trennzeichen},
                    {"feldbegrenzung", b.Anfrage.Feldbegrenzung},
                    {"begrenzung_alle_felder", b.Anfrage.BegrenzungAlleFelder},
                    {"feldnamen_in_erster_zeile", b.Anfrage.FeldnamenInErsterZeile}}}};

  j["ausgang"] = b.Ausgang;
  j["meldung"] = Oder(b.Meldung);

  ordered_json dateien = ordered_json::array();
  for (const auto& d : b.Dateien) {
    ordered_json befunde = ordered_json::array();
    for (const auto& f : d.Befunde) befunde.push_back(BefundJson(f));
    ordered_json warnungen = ordered_json::array();
    for (const auto& w : d.Warnungen) {
      warnungen.push_back({{"spalte", w.Spalte}, {"wert", w.Wert}, {"problem", w.Problem}});
    }
    dateien.push_back({{"pfad", d.Pfad},
                       {"art", d.Art},
                       {"verzeichnis", d.Verzeichnis},
                       {"befunde", befunde},
                       {"warnungen", warnungen}});
  }
  j["dateien"] = dateien;

  if (b.Zusammenfassung) {
    const auto& z = *b.Zusammenfassung;
    j["zusammenfassung"] = {{"projektion", Oder(z.Projektion)},
                            {"aktivitaeten", Oder(z.Aktivitaeten)},
                            {"bearbeitungszeitraum", ZeitraumJson(z.Bearbeitungszeitraum)},
                            {"fotozeitraum", ZeitraumJson(z.Fotozeitraum)},
                            {"stellen_ohne_foto", Oder(z.StellenOhneFoto)},
                            {"fotos_zu_stelle_1", Oder(z.FotosZuStelle1)},
                            {"funddaten_format", Oder(z.FunddatenFormat)},
                            {"vollstaendig", z.Vollstaendig}};
  } else {
    j["zusammenfassung"] = nullptr;
  }

  ordered_json hinweise = ordered_json::array();
  for (const auto& h : b.Hinweise) {
    ordered_json beispiel = nullptr;
    // The example depends on Gelesen alone; if Gemeint is absent, an empty string stands in its
    // place.
    if (h.Gelesen) beispiel = {{"gemeint", h.Gemeint.value_or("")}, {"gelesen", *h.Gelesen}};
    hinweise.push_back({{"datei", h.Datei},
                        {"eingabe", h.Eingabe},
                        {"arten", h.Arten},
                        {"text", h.Text},
                        {"beispiel", beispiel},
                        {"zeile", Oder(h.Zeile)}});
  }
  j["hinweise"] = hinweise;

  ordered_json zahlenDateien = ordered_json::array();
  for (const auto& d : b.Zahlen.Dateien) {
    zahlenDateien.push_back(
        {{"datei", d.Datei}, {"eingabe", d.Eingabe}, {"zeilen", d.Zeilen}, {"bytes", d.Bytes}});
  }
  ordered_json zahlenVerzeichnisse = ordered_json::array();
  for (const auto& v : b.Zahlen.Verzeichnisse) {
    zahlenVerzeichnisse.push_back(
        {{"verzeichnis", v.Verzeichnis}, {"eingabe", v.Eingabe}, {"dateien", v.Dateien}});
  }
  ordered_json jeDatei = ordered_json::array();
  for (const auto& z : b.Zahlen.BefundeJeDatei) {
    jeDatei.push_back({{"datei", z.Datei}, {"befunde", z.Befunde}});
  }
  j["zahlen"] = {{"dateien", zahlenDateien},        {"verzeichnisse", zahlenVerzeichnisse},
                 {"befunde_je_datei", jeDatei},     {"befunde", b.Zahlen.Befunde},
                 {"warnungen", b.Zahlen.Warnungen}, {"dauer_sekunden", b.Zahlen.DauerSekunden}};
  return j;
}

}  // namespace

std::string BerichtAlsJson(const report::Bericht& bericht) {
  // Indents by two and leaves UTF-8 unescaped. With replace, invalid bytes become U+FFFD; the
  // default handler would throw and no report would be written.
  const std::string roh =
      Json(bericht).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // The C1 stand-ins come out as raw UTF-8 (C2 xx); they can only stand inside strings.
  std::string text;
  // One byte more for the closing newline. Each escape grows from two bytes to six, so the string
  // may still have to grow.
  text.reserve(roh.size() + 1);
  for (std::size_t i = 0; i < roh.size(); ++i) {
    const auto b = static_cast<unsigned char>(roh[i]);
    // C2 is a lead byte and never a continuation byte in UTF-8, so this test cannot hit the middle
    // of another character.
    if (b == 0xC2 && i + 1 < roh.size()) {
      const auto n = static_cast<unsigned char>(roh[i + 1]);
      if (n == 0x81 || n == 0x8D || n == 0x8F || n == 0x90 || n == 0x9D) {
        static constexpr char kHex[] = "0123456789abcdef";
        text += "\\u00";
        text += kHex[n >> 4];
        text += kHex[n & 0xF];
        // Skips the second byte, which the escape already covers.
        ++i;
        continue;
      }
    }
    text += roh[i];
  }
  text += '\n';
  return text;
}

void SchreibeBericht(const std::string& pfad, const report::Bericht& bericht) {
  // The text is complete before the file is touched, so an exception while building it leaves an
  // earlier report in place.
  platform::SchreibeDateiAtomar(pfad, BerichtAlsJson(bericht));
}

}  // namespace vk::cli
