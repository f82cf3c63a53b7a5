// The files and directories the page hands over, as the web's file system. A list or data file
// is a handle to the browser's file object (read only when the check reads it) or bytes held
// here; a document directory is only the names of its files, never their content.
#pragma once

#include <string>
#include <string_view>

#include "platform/dateisystem.h"

namespace vk::platform::web {

/// Forgets every file and directory handed over.
void Leere();

/// A file under pfad whose bytes the host gives on request through its handle.
void FuegeDateiHinzu(std::string_view pfad, int griff);

/// A file under pfad with the given bytes.
void FuegeDateiHinzu(std::string_view pfad, std::string inhalt);

/// A directory under pfad holding files of these names (in any order), separated by "/" (which
/// no name contains). Names beginning with "." are hidden and left out, as a listing leaves them
/// out; empty ones are skipped.
void FuegeVerzeichnisHinzu(std::string_view pfad, std::string_view namen);

}  // namespace vk::platform::web
