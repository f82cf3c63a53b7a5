/*
 * Supplies the parameter sets that lines are split with; the MID set is built on the CSV defaults,
 * so a changed default reaches it too.
 */
#include "csv/csv_parameter.h"

namespace vk::csv {

void CSVParameterVorbelegen(CSVParamRec& parameter) {
  parameter.Feldbegrenzung.assign(1, '"');
  parameter.BegrenzungAlleFelder.clear();
  parameter.Trennzeichen.assign(1, ';');
  parameter.FeldnamenInErsterZeile = true;
}

CSVParamRec MIDParameter() {
  CSVParamRec parameter;
  CSVParameterVorbelegen(parameter);
  parameter.Trennzeichen.assign(1, ',');
  parameter.FeldnamenInErsterZeile = false;
  return parameter;
}

}  // namespace vk::csv
