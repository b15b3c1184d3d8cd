// The web page generator's dialog in the program's dialog registry.
#pragma once

class CDialogRegistry;

// Registers 135 Generate Http Files.
void RegisterWebDialogs(CDialogRegistry& registry);
