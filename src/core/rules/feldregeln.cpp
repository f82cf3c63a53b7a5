/*
 * Checks single field values for presence, format, range and length. Most functions return a
 * message that is empty when the value is acceptable, and hand the parsed value back through a
 * reference. PruefePersonenName and PruefeAktivitaet write to the protocol themselves, the first
 * as a warning, the second as an error. The activity and drawing checks build on
 * PruefeGanzzahlFeld, the coordinate check on PruefeZahlBereich. Nothing is stored here between
 * calls; the period that PruefeDatumsFeld widens belongs to the caller.
 */
#include "rules/feldregeln.h"

#include "platform/zahlen.h"
#include "text/ansi.h"

namespace vk::rules {

using text::Verbinde;
using text::literale::operator""_ansi;

namespace {

Meldungstext NichtGefuellt(std::string_view feldName) {
  return Verbinde({"Pflichtfeld ", feldName, " nicht gefüllt."_ansi});
}

Meldungstext Illegal(std::string_view feldName, std::string_view wert) {
  return Verbinde({"Illegaler Eintrag in Feld ", feldName, ": ", wert});
}

}  // namespace

// zahl is set on every path, to 0 for an empty or unreadable value, so only the returned message
// tells a real 0 from a failure.
Meldungstext PruefeGanzzahlFeld(std::string_view feldName, std::string_view wert,
                                std::int32_t& zahl, bool pflicht, bool nullIstLeer) {
  // Only the exact text "0" counts as empty. In a mandatory field it is then reported as not
  // filled.
  if (nullIstLeer && wert == "0") wert = {};
  if (wert.empty()) {
    zahl = 0;
    return pflicht ? NichtGefuellt(feldName) : Meldungstext();
  }
  const auto gelesen = platform::LiesGanzzahl(wert);
  if (!gelesen) {
    zahl = 0;
    return Illegal(feldName, wert);
  }
  zahl = *gelesen;
  return {};
}

Meldungstext PruefeZahlBereich(std::string_view feldName, std::string_view wert, double& zahl,
                               bool pflicht, double min, double max, bool nullIstLeer) {
  if (nullIstLeer && wert == "0") wert = {};
  if (wert.empty()) {
    zahl = 0;
    return pflicht ? NichtGefuellt(feldName) : Meldungstext();
  }
  std::string versuch(wert);
  auto gelesen = platform::LiesZahl(versuch);
  // The value is tried as written first. Only if that fails is the first foreign decimal sign
  // replaced and the number read again.
  if (!gelesen) {
    const auto p = versuch.find(platform::kFremdesDezimalzeichen);
    if (p != std::string::npos) {
      versuch[p] = platform::kDezimalzeichen;
      gelesen = platform::LiesZahl(versuch);
    }
  }
  if (!gelesen) {
    zahl = 0;
    return Illegal(feldName, versuch);
  }
  zahl = *gelesen;
  // Both limits are allowed values. A number outside them stays in zahl although a message is
  // returned.
  if (zahl < min || zahl > max) {
    return Verbinde({"Wert im Bereich ", platform::FormatiereZahl(min), " bis ",
                     platform::FormatiereZahl(max), " erwartet."});
  }
  return {};
}

Meldungstext PruefeDatumsFeld(std::string_view feldName, std::string_view wert, Datum& datum,
                              bool pflicht, std::int32_t jahr, bool midFormat, Zeitraum& zeitraum,
                              const Kalender& kalender) {
  if (wert.empty()) {
    // An empty date leaves the period untouched.
    datum = kalender.Nulldatum;
    return pflicht ? NichtGefuellt(feldName) : Meldungstext();
  }
  std::string text(wert);
  const std::size_t laenge = text.size();
  if (midFormat) {
    if (laenge != 8) {
      return Verbinde(
          {"In Datumsfeld ", feldName, " werden im MID-Format 8 Zeichen erwartet (jjjjmmtt)."});
    }
    // Rearranged so that both formats share the parser below: "20180930" becomes "30.09.2018".
    text = Verbinde({text.substr(6, 2), ".", text.substr(4, 2), ".", text.substr(0, 4)});
  } else {
    // This also keeps laenge - 5 from wrapping around. For "1.2.2018" the character at 8 - 5 = 3
    // is a dot; for "01.02.18" it is not, so the two-digit year is refused.
    if (laenge < 6) return Verbinde({"Ungültiger Eintrag in Feld "_ansi, feldName, ": ", text});
    if (text[laenge - 5] != '.') {
      return Verbinde({"Keine vierstellige Jahreszahl in ", feldName, ": ", text});
    }
  }
  const auto gelesen = platform::LiesDatum(text, kalender.AktuellesJahr());
  if (!gelesen) {
    datum = kalender.Nulldatum;
    return Verbinde({"Ungültiger Eintrag in Feld "_ansi, feldName, ": ", text});
  }
  datum = *gelesen;
  Meldungstext meldung;
  if (datum > kalender.Heute) {
    meldung = Verbinde({"Datum ", text, " liegt in der Zukunft"});
  } else if (jahr > 5) {
    // With jahr 2018 the earliest accepted date is 1 January 2013. Years up to 5 skip the test,
    // including the 0 that PruefeAktivitaet sets for a malformed number.
    const Datum untergrenze = platform::DatumAus(jahr - 5, 1, 1);
    if (datum < untergrenze) {
      meldung = Verbinde({"Datum ", text, ", aber Datum nach dem ",
                          platform::FormatiereDatum(untergrenze), " erwartet"});
    }
  }
  // A readable date widens the period even if it was reported above as too early or in the future.
  // Von at the null date means not yet set and takes the first date.
  if (zeitraum.Von == kalender.Nulldatum) zeitraum.Von = datum;
  if (datum < zeitraum.Von) zeitraum.Von = datum;
  if (datum > zeitraum.Bis) zeitraum.Bis = datum;
  return meldung;
}

Meldungstext PruefeTextLaenge(std::string_view feldName, std::string_view wert,
                              std::size_t maxLaenge, bool pflicht) {
  if (wert.empty() && pflicht) return NichtGefuellt(feldName);
  // A value of exactly maxLaenge passes. The length is counted in bytes, which equals characters
  // in Windows-1252.
  if (wert.size() > maxLaenge)
    return Verbinde({"Zu langer Eintrag in Feld ", feldName, ": ", wert});
  return {};
}

void PruefePersonenName(protocol::Protokoll& protokoll, std::string_view wert,
                        std::string_view feldName, bool mehrereErlaubt) {
  // The indexes below depend on the order of this table. The tests form one chain, so a name gets
  // at most one warning, for the first problem that applies.
  const auto& probleme = protocol::kWarnungsProbleme;
  std::string_view problem;
  const std::size_t laenge = wert.size();
  // Only the first dot is examined, counted from 1 below: it is doubtful among the first three or
  // last four characters. In "Dr. Muster" it is at 2 + 1 = 3 and is reported. The length is at
  // least 5 there, so laenge - 3 cannot wrap around.
  const auto punkt = wert.find('.');
  if (laenge < 5) {
    problem = probleme[0];
  } else if (wert.find(' ') == std::string_view::npos) {
    problem = probleme[1];
  } else if (wert.find(',') != std::string_view::npos) {
    problem = probleme[2];
  } else if (punkt != std::string_view::npos && (punkt + 1 <= 3 || punkt + 1 >= laenge - 3)) {
    problem = probleme[3];
  } else if (wert.find("Firma") != std::string_view::npos) {
    problem = probleme[4];
  } else if (!mehrereErlaubt && wert.find(';') != std::string_view::npos) {
    problem = probleme[5];
  }
  if (problem.empty()) return;
  // report::LiesWarnung takes this text apart again, so wording, order and separators must stay in
  // step with it, and feldName must not contain a space.
  protokoll.FuegeWarnungHinzu(
      Verbinde({"Problem bei Eintrag ", feldName, " ", wert, ": ", problem}));
}

bool PruefeAktivitaet(protocol::Protokoll& protokoll, std::string_view dateiname,
                      std::string_view wert, std::string_view zeile, std::string_view hinweis,
                      std::int32_t& jahr, int aktuellesJahr, std::size_t zeilenNr) {
  jahr = 0;
  // Fixes the positions used below. In "NW 2018/1009" the space is at 2 and the slash at 7, so the
  // year starts at 3 and the number at 8.
  if (wert.size() != 12 || wert.find(' ') != 2 || wert.find('/') != 7) {
    protokoll.ProtokolliereFehler(
        dateiname,
        text::Kuerze(Verbinde({"Aktivitätsnummer im Format NW 2018/1009 erwartet"_ansi, hinweis})),
        zeile, zeilenNr);
    return false;
  }
  std::string meldung;
  // Only whether the check fails matters; its own message is replaced by one that quotes the whole
  // number. jahr keeps the year read even if a later test fails.
  if (!PruefeGanzzahlFeld("Aktivitaet", wert.substr(3, 4), jahr, true, false).empty()) {
    meldung = Verbinde({"Aktivitätsnummer "_ansi, wert, ": Jahrangabe ???"});
  } else if (jahr > aktuellesJahr) {
    meldung = "Jahr der Aktivität liegt in der Zukunft"_ansi;
  }
  std::int32_t laufendeNummer = 0;
  if (meldung.empty() &&
      !PruefeGanzzahlFeld("Aktivitaet", wert.substr(8, 4), laufendeNummer, true, false).empty()) {
    meldung = Verbinde({"Aktivitätsnummer "_ansi, wert, ": lfd. Nummer ???"});
  }
  // Two bytes are two characters only in Windows-1252; in UTF-8 "ZÜ" would take three and shift
  // the positions.
  const std::string_view kuerzel = wert.substr(0, 2);
  if (meldung.empty() && text::Gross(kuerzel) != kuerzel) {
    meldung = Verbinde({"Aktivitätsnummer "_ansi, wert, ": nur Großschreibung erlaubt."_ansi});
  }
  // The abbreviation is restricted only from number 1000 on: "AB 2018/0999" passes this test, "AB
  // 2018/1000" does not.
  if (meldung.empty() && laufendeNummer >= 1000 && kuerzel != "NI" && kuerzel != "NW" &&
      kuerzel != "PR" && kuerzel != "OV" && kuerzel != "ZÜ"_ansi) {
    meldung = Verbinde({"Aktivitätsnummer "_ansi, wert,
                        " - erlaubte Außenstellenkürzel sind nur: NI, NW, OV und PR"_ansi});
  }
  if (meldung.empty()) return true;
  protokoll.ProtokolliereFehler(dateiname, text::Kuerze(meldung), zeile, zeilenNr);
  return false;
}

Meldungstext PruefeZeichnungsAngabe(std::string_view angabe) {
  angabe = text::Trimme(angabe);
  if (angabe.empty()) return {};
  const auto p = angabe.find('-');
  // The first hyphen separates the two numbers and needs text on both sides: "93-5" is split into
  // 93 and 5, while "-5" and "93-" are refused.
  if (p == std::string_view::npos || p == 0 || p == angabe.size() - 1) {
    return "Zeichnungsangaben im Format Stelle-Position erwartet, z.B. 93-5";
  }
  // Receives both numbers in turn and is not used further; only their readability counts.
  std::int32_t zahl = 0;
  if (!PruefeGanzzahlFeld("Zeichnung-Stelle", text::Trimme(angabe.substr(0, p)), zahl, true, false)
           .empty() ||
      !PruefeGanzzahlFeld("Zeichnung-Position", text::Trimme(angabe.substr(p + 1)), zahl, true,
                          false)
           .empty()) {
    return "Bei einer Zeichnung sind Stelle und Position als Ziffern anzugeben.";
  }
  return {};
}

Meldungstext PruefeZeichnungsFeld(std::string_view wert) {
  wert = text::Trimme(wert);
  Meldungstext ergebnis = PruefeTextLaenge("Zeichnung", wert, 254, false);
  // Takes one entry per pass and stops at the first message; a length error skips the loop. For
  // "93-5,94-1" the first pass checks "93-5" and the second returns the result for "94-1".
  while (ergebnis.empty()) {
    const auto p = wert.find(',');
    if (p == std::string_view::npos) return PruefeZeichnungsAngabe(wert);
    // Empty entries are skipped without a message, and a lone comma counts as an empty field.
    if (p == 0) {
      if (wert.size() == 1) break;
      wert.remove_prefix(1);
      continue;
    }
    ergebnis = PruefeZeichnungsAngabe(wert.substr(0, p));
    wert = wert.substr(p + 1);
  }
  return ergebnis;
}

// Returns the kind of coordinate frame that ProjektionsText names, or 0 if the value is empty,
// unreadable, zero or outside its frame. The height limits are only handed to the caller, not
// checked here.
std::uint8_t PruefeKoordinate(std::string_view wert, std::int32_t& rechtsMin,
                              std::int32_t& rechtsMax, std::int32_t& hochMin, std::int32_t& hochMax,
                              bool nullIstLeer) {
  double x = 0;
  if (!PruefeZahlBereich("Rechts", wert, x, false, 0, 99999999, nullIstLeer).empty() || x == 0) {
    return 0;
  }
  std::uint8_t art = 0;
  // The size of the value picks the frame first, and the frame's limits decide afterwards. 350000
  // gives kind 1; 450000 also falls in this band but exceeds 415500 and ends as 0.
  if (x < 500000) {
    art = 1;
    rechtsMin = 280000;
    rechtsMax = 415500;
    hochMin = 5577600;
    hochMax = 5754500;
  } else if (x < 2626260) {
    art = 3;
    rechtsMin = 2490000;
    rechtsMax = 2626260;
    hochMin = 5570000;
    hochMax = 5755000;
  } else if (x < 3420000) {
    art = 4;
    rechtsMin = 3280000;
    rechtsMax = 3420000;
    hochMin = 5570000;
    hochMax = 5755000;
  } else {
    art = 2;
    rechtsMin = 32280000;
    rechtsMax = 32415500;
    hochMin = 5577600;
    hochMax = 5754500;
  }
  // The limits of the chosen frame have already been written at this point, so the caller should
  // use them only when the result is not 0.
  if (x < rechtsMin || x > rechtsMax) return 0;
  return art;
}

// The numbers must match those assigned in PruefeKoordinate; 0 and unknown values give the text
// for missing coordinates.
std::string_view ProjektionsText(std::uint8_t rahmenart) {
  switch (rahmenart) {
    case 1:
      return "ETRS89, Rechtswerte sechsstellig";
    case 2:
      return "ETRS89, Rechtswerte achtstellig";
    case 3:
      return "Gauss-Krüger, Zone 2"_ansi;
    case 4:
      return "Gauss-Krüger, Zone 3"_ansi;
    default:
      return "Keine Koordinatenangaben vorhanden.";
  }
}

}  // namespace vk::rules
