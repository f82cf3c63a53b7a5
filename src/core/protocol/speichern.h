// Saving the protocol as a text file: Windows-1252, every line ended by CR LF.
#pragma once

#include <string>

#include "protocol/zeilenliste.h"

namespace vk::protocol {

/// The path a protocol is saved under: ".txt" is added when the last component has no extension,
/// unless the path names an existing device or FIFO.
std::string ProtokollPfad(const std::string& gewaehlt);

/// The bytes of the saved protocol: the lines, each followed by CR LF.
std::string ProtokollDateiinhalt(const Zeilenliste& zeilen);

/// Writes the lines, each followed by CR LF, to ProtokollPfad(gewaehlt) and returns that path.
/// An existing file is replaced only by a complete new one. Throws platform::PlattformFehler.
std::string SpeichereProtokoll(const std::string& gewaehlt, const Zeilenliste& zeilen);

}  // namespace vk::protocol
