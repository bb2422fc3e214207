#pragma once

namespace login {

/// The program's own version, a build setting (VARLENTA_PROGRAM_VERSION); any other version the
/// server requires starts the update. Defined in a translation unit of its own, so a release of
/// another version recompiles only that one file.
extern const int kProgramVersion;

}  // namespace login
