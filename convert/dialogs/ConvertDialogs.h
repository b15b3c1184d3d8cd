// The Convert Files dialog in the program's dialog registry.
#pragma once

class CDialogRegistry;

// Registers 131 Convert Files.
void RegisterConvertDialogs(CDialogRegistry& registry);
