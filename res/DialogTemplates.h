// Every dialog template of res/, by resource number.
#pragma once

#include "DialogTemplate.h"

#include <span>

std::span<const DialogTemplate* const> AllDialogTemplates();
