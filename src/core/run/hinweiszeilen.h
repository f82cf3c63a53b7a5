#pragma once

#include <string>

#include "run/pruefung.h"

namespace vk::run {

/// The encoding and line-end hints of a run, one line per file with a hint (UTF-8):
/// "Hinweis zu <file>: <text>\n". The command line writes them to standard error, the page
/// shows them above the protocol.
std::string Hinweiszeilen(const Pruefergebnis& ergebnis);

}  // namespace vk::run
