// Every dialog template of res/, by resource number.
#pragma once

#include "DialogTemplate.h"

#include <span>

std::span<const DialogTemplate* const> AllDialogTemplates();
// Null when no template has that number.
const DialogTemplate* FindDialogTemplate(int id);
