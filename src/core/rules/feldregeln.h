// The field rules: each judges one value and returns a message (empty: fine); the person-name
// rule warns and the activity rule logs by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/datum.h"
#include "protocol/protokoll.h"
#include "text/text.h"

namespace vk::rules {

using platform::Datum;
using text::Meldungstext;

/// A period of dates; Nulldatum stands for "no date yet".
struct Zeitraum {
  Datum Von = platform::kNulldatum;
  Datum Bis = platform::kNulldatum;
};

/// The dates the date rule compares with.
struct Kalender {
  Datum Nulldatum = platform::kNulldatum;
  Datum Heute = platform::SystemHeute();
  /// The year of Heute; asked for every row, so it is worked out once per value of Heute.
  [[nodiscard]] int AktuellesJahr() const {
    if (!mJahrBekannt || mJahrVon != Heute) {
      mJahr = platform::KalendertagVon(Heute).Jahr;
      mJahrVon = Heute;
      mJahrBekannt = true;
    }
    return mJahr;
  }

 private:
  mutable bool mJahrBekannt = false;
  mutable Datum mJahrVon = 0;
  mutable int mJahr = 0;
};

/// A mandatory or optional signed 32-bit integer; zahl is 0 when the value is empty or illegal.
Meldungstext PruefeGanzzahlFeld(std::string_view feldName, std::string_view wert,
                                std::int32_t& zahl, bool pflicht, bool nullIstLeer);

/// A number with either decimal point, within [min, max]; zahl keeps an out-of-range value.
Meldungstext PruefeZahlBereich(std::string_view feldName, std::string_view wert, double& zahl,
                               bool pflicht, double min, double max, bool nullIstLeer);

/// A date dd.mm.yyyy (MID: jjjjmmtt), not in the future and not before 1 January of jahr - 5;
/// every date that can be read widens zeitraum.
Meldungstext PruefeDatumsFeld(std::string_view feldName, std::string_view wert, Datum& datum,
                              bool pflicht, std::int32_t jahr, bool midFormat, Zeitraum& zeitraum,
                              const Kalender& kalender);

/// A text of at most maxLaenge bytes.
Meldungstext PruefeTextLaenge(std::string_view feldName, std::string_view wert,
                              std::size_t maxLaenge, bool pflicht);

/// Adds a warning about a doubtful person name to the protocol's WarnungsText.
void PruefePersonenName(protocol::Protokoll& protokoll, std::string_view wert,
                        std::string_view feldName, bool mehrereErlaubt);

/// Checks an activity number "NW 2018/1009"; on a fault logs the message for the row and returns
/// false. jahr receives the year (0 when form or year are wrong).
bool PruefeAktivitaet(protocol::Protokoll& protokoll, std::string_view dateiname,
                      std::string_view wert, std::string_view zeile, std::string_view hinweis,
                      std::int32_t& jahr, int aktuellesJahr, std::size_t zeilenNr = 0);

/// One drawing reference Stelle-Position.
Meldungstext PruefeZeichnungsAngabe(std::string_view angabe);

/// The field Zeichnung: references separated by commas.
Meldungstext PruefeZeichnungsFeld(std::string_view wert);

/// The coordinate frame of a file: the bounds of east and north values and the kind fixed.
struct Koordinatenrahmen {
  std::int32_t RechtsMin = 2490000;
  std::int32_t RechtsMax = 3420000;
  std::int32_t HochMin = 5570000;
  std::int32_t HochMax = 5755000;
  std::uint8_t Rahmenart = 0;
};

/// Selects the frame kind (1 to 4) from an east value and sets the bounds of that kind; 0 when
/// the value is empty, 0, unreadable or outside the bounds of its kind.
std::uint8_t PruefeKoordinate(std::string_view wert, std::int32_t& rechtsMin,
                              std::int32_t& rechtsMax, std::int32_t& hochMin, std::int32_t& hochMax,
                              bool nullIstLeer);

/// The projection text of a frame kind; "Keine Koordinatenangaben vorhanden." for 0.
std::string_view ProjektionsText(std::uint8_t rahmenart);

}  // namespace vk::rules
