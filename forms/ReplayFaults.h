#pragma once

// Why the rules refused a replay, said in the language spoken; in English word for word the
// rules' own reason.

#include "rules/ReplayFault.h"

#include <QString>

namespace orbolith {

[[nodiscard]] QString translatedFault(const ReplayFault& fault);

} // namespace orbolith
