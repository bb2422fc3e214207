#include "client/login/program_version.h"

namespace login {

const int kProgramVersion = VARLENTA_PROGRAM_VERSION;

}  // namespace login
