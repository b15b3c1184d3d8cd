// Texts that many dialogs share ("OK", "Cancel", "Back", "Phone Book"). They are translated
// once, in the context "Dialog": a template text without a translation of its own takes
// this one (TemplateText in Dialog.h). The settings dialogs tell their language by the
// Chinese "确  定" and "电话薄".
#pragma once

#include <span>

std::span<const char* const> CommonDialogTexts();
