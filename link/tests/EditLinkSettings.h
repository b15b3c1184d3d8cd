// A link's settings changed for one test, as a run with other profile values would have them.
#pragma once

#include "link/PhoneLink.h"

template <typename Edit> void EditLinkSettings(CPhoneLink& link, Edit edit) {
    LinkSettings settings = link.Settings();
    edit(settings);
    link.UseSettings(settings);
}
