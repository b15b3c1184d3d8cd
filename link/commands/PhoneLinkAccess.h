// The link primitives for the commands. PhoneLink.h and the settings headers both name the
// 4096-byte settings area kSettingsAreaSize (an int there, a size_t here); the link's name
// is moved aside while it is read, so that the commands can use both. Include this header
// instead of PhoneLink.h.
#pragma once

#define kSettingsAreaSize kLinkSettingsAreaSize
#include "PhoneLink.h"
#undef kSettingsAreaSize
