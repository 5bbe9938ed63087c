#include "rules/Random.h"

#include <cstdlib>
#include <ctime>

namespace orbolith {

void seedRandom() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

} // namespace orbolith
