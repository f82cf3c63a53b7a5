// The MIF header check shared by the feature catalogue and the find data, and the MID companion.
#pragma once

#include <string>

#include "protocol/protokoll.h"

namespace vk::catalogue {

/// The MID file beside a MIF file: "<name>.MID" with the extension in any letter case as it is
/// found on disk; "<name>.MID" when none exists.
std::string FindeMIDDatei(const std::string& mifPfad);

/// Checks the header of a MIF file (native path): coordinate system, column definitions and, for
/// the layout, forbidden object types. Logs at most one entry for the MIF path, without an
/// affected line. stellenkatalog: the feature catalogue layout (istFundliste untouched);
/// otherwise the find-data layouts, and istFundliste tells which one the columns follow (left as
/// it was when the check stops before the column definitions).
void PruefeMIFKopf(protocol::Protokoll& protokoll, const std::string& mifPfad, bool stellenkatalog,
                   bool& istFundliste);

}  // namespace vk::catalogue
