/*
 * Keeps the window's state as keys and values in a QSettings object that may be null; reading then
 * gives an invalid QVariant and writing does nothing. The typed getters and setters all go through
 * Wert and Setze. The CSV parameters lie under four keys, which are read back together or not at
 * all.
 */
#include "einstellungen.h"

#include <optional>
#include <string>

#include "anwendung.h"

namespace vk::gui {

namespace {

// The names of the keys, except kZOR and kRichtlinien, which are the two values written under
// kBegriffe. After a change of a key, values kept under the old one are no longer found.
const QString kFenster = QStringLiteral("Fenster/Geometrie");
const QString kBegriffe = QStringLiteral("Begriffslisten");
const QString kZOR = QStringLiteral("ZOR-Begriffe");
const QString kRichtlinien = QStringLiteral("Richtlinien 2011");
const QString kTrennzeichen = QStringLiteral("CSV/Trennzeichen");
const QString kFeldbegrenzung = QStringLiteral("CSV/Feldbegrenzung");
const QString kAlleFelder = QStringLiteral("CSV/AlleFelder");
const QString kKopfzeile = QStringLiteral("CSV/FeldnamenInErsterZeile");

/// The one Windows-1252 byte of a kept separator or delimiter (or none); nothing when the text
/// is longer or has no Windows-1252 form.
std::optional<std::string> EinZeichen(const QVariant& wert) {
  if (!wert.isValid() || wert.typeId() != QMetaType::QString) return std::nullopt;
  const QString text = wert.toString();
  // An empty text passes and stands for no character; only a missing key, another type or a longer
  // text is refused.
  if (text.size() > 1) return std::nullopt;
  std::string ansi = NachAnsi(text);
  // The text must survive the way to Windows-1252 and back unchanged; otherwise the character has
  // no such form.
  if (AusAnsi(ansi) != text) return std::nullopt;
  return ansi;
}

std::optional<bool> Wahrheitswert(const QVariant& wert) {
  if (!wert.isValid()) return std::nullopt;
  // Exactly "true" and "false" count. Another spelling such as "1" is unusable and does not
  // silently become false.
  const QString text = wert.toString();
  if (text == QStringLiteral("true")) return true;
  if (text == QStringLiteral("false")) return false;
  return std::nullopt;
}

}  // namespace

Einstellungen::Einstellungen(std::unique_ptr<QSettings> speicher)
    : mSpeicher(std::move(speicher)) {}

std::unique_ptr<QSettings> Einstellungen::Programmspeicher() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("Velaskanter"), QStringLiteral("Velaskanter"));
}

QVariant Einstellungen::Wert(const QString& schluessel) const {
  return mSpeicher ? mSpeicher->value(schluessel) : QVariant();
}

void Einstellungen::Setze(const QString& schluessel, const QVariant& wert) {
  if (mSpeicher) mSpeicher->setValue(schluessel, wert);
}

QByteArray Einstellungen::Fenster() const { return Wert(kFenster).toByteArray(); }

void Einstellungen::SetzeFenster(const QByteArray& geometrie) { Setze(kFenster, geometrie); }

QString Einstellungen::Ordner(const QString& dialog) const {
  return Wert(QStringLiteral("Ordner/") + dialog).toString();
}

void Einstellungen::SetzeOrdner(const QString& dialog, const QString& ordner) {
  Setze(QStringLiteral("Ordner/") + dialog, ordner);
}

// Only the exact text of kRichtlinien gives false, so a missing or unknown value selects the ZOR
// terms.
bool Einstellungen::ZORBegriffe() const { return Wert(kBegriffe).toString() != kRichtlinien; }

void Einstellungen::SetzeZORBegriffe(bool zor) { Setze(kBegriffe, zor ? kZOR : kRichtlinien); }

csv::CSVParamRec Einstellungen::CSVParameter() const {
  csv::CSVParamRec parameter;
  // The defaults are filled in first, so that one unusable key of the four returns them untouched.
  csv::CSVParameterVorbelegen(parameter);
  const auto trennzeichen = EinZeichen(Wert(kTrennzeichen));
  const auto feldbegrenzung = EinZeichen(Wert(kFeldbegrenzung));
  const auto alleFelder = Wahrheitswert(Wert(kAlleFelder));
  const auto kopfzeile = Wahrheitswert(Wert(kKopfzeile));
  // Only a complete and sound set replaces the defaults.
  if (!trennzeichen || !feldbegrenzung || !alleFelder || !kopfzeile) return parameter;
  parameter.Trennzeichen = *trennzeichen;
  parameter.Feldbegrenzung = *feldbegrenzung;
  // Only a flag is kept for this field, so its text comes from the delimiter: with ' as delimiter
  // and true it becomes ', with false it is empty.
  parameter.BegrenzungAlleFelder = *alleFelder ? *feldbegrenzung : std::string();
  parameter.FeldnamenInErsterZeile = *kopfzeile;
  return parameter;
}

void Einstellungen::SetzeCSVParameter(const csv::CSVParamRec& parameter) {
  Setze(kTrennzeichen, AusAnsi(parameter.Trennzeichen));
  Setze(kFeldbegrenzung, AusAnsi(parameter.Feldbegrenzung));
  Setze(kAlleFelder,
        parameter.BegrenzungAlleFelder.empty() ? QStringLiteral("false") : QStringLiteral("true"));
  Setze(kKopfzeile,
        parameter.FeldnamenInErsterZeile ? QStringLiteral("true") : QStringLiteral("false"));
}

QString Einstellungen::Eingabe(const QString& edit) const {
  const QVariant wert = Wert(QStringLiteral("Eingaben/") + edit);
  // A value of another type, such as a list, gives an empty text, as a missing one does.
  return wert.typeId() == QMetaType::QString ? wert.toString() : QString();
}

void Einstellungen::SetzeEingabe(const QString& edit, const QString& text) {
  Setze(QStringLiteral("Eingaben/") + edit, text);
}

}  // namespace vk::gui
