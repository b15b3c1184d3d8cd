// The settings dialogs in the program's dialog registry.
#pragma once

class CDialogRegistry;

// Registers 130 Phone Settings, 136 List Phones (with example answers, without the network),
// 137 Phone Book (over the context's settings image), 154 Gateway Settings, 155 Advanced
// Settings and 156 Dial Plan Settings.
void RegisterSettingsDialogs(CDialogRegistry& registry);
