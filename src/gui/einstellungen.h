// What the window remembers between starts, in the platform's usual settings store (QSettings):
// the window's place and size, the folder each selection dialog used last, the term-list set,
// the CSV parameters and the ten inputs of the last check. Values read back are checked; a
// missing or unusable value gives the state of a first start.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <memory>

#include "csv/csv_parameter.h"

namespace vk::gui {

class Einstellungen {
 public:
  /// Keeps nothing when speicher is null (a window in a test, say).
  explicit Einstellungen(std::unique_ptr<QSettings> speicher = nullptr);

  /// Whether anything is kept at all.
  [[nodiscard]] bool Aktiv() const { return mSpeicher != nullptr; }

  /// The settings store of the program for the current user.
  static std::unique_ptr<QSettings> Programmspeicher();

  [[nodiscard]] QByteArray Fenster() const;
  void SetzeFenster(const QByteArray& geometrie);

  /// The folder a selection dialog (by its button's name) used last; empty when none.
  [[nodiscard]] QString Ordner(const QString& dialog) const;
  void SetzeOrdner(const QString& dialog, const QString& ordner);

  /// The term-list set: true for "ZOR-Begriffe" (also when nothing is kept).
  [[nodiscard]] bool ZORBegriffe() const;
  void SetzeZORBegriffe(bool zor);

  /// The CSV parameters; the defaults when nothing (or nothing usable) is kept.
  [[nodiscard]] csv::CSVParamRec CSVParameter() const;
  void SetzeCSVParameter(const csv::CSVParamRec& parameter);

  /// The input of an edit field (by its name) at the last check; empty when none.
  [[nodiscard]] QString Eingabe(const QString& edit) const;
  void SetzeEingabe(const QString& edit, const QString& text);

 private:
  [[nodiscard]] QVariant Wert(const QString& schluessel) const;
  void Setze(const QString& schluessel, const QVariant& wert);

  std::unique_ptr<QSettings> mSpeicher;
};

}  // namespace vk::gui
