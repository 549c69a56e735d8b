// The program's settings instance.
#include "core/TSettings.h"

TSettings Settings;
