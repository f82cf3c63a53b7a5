#include "csv/csv_parameter.h"

namespace vk::csv {

void CSVParameterVorbelegen(CSVParamRec& parameter) {
  parameter.Feldbegrenzung = "\"";
  parameter.BegrenzungAlleFelder.clear();
  parameter.Trennzeichen = ";";
  parameter.FeldnamenInErsterZeile = true;
}

CSVParamRec MIDParameter() {
  CSVParamRec parameter;
  CSVParameterVorbelegen(parameter);
  parameter.Trennzeichen = ",";
  parameter.FeldnamenInErsterZeile = false;
  return parameter;
}

}  // namespace vk::csv
