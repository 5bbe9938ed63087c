#include "forms/Pictures.h"
