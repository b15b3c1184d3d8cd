// The registry of VorTool's windows by resource number: the table the screenshot command
// renders from, `--help` lists and the translation test walks. Each target that owns
// dialogs has a registration function (RegisterSettingsDialogs, RegisterProtocolDialogs,
// ...); app/ calls them all from one place (AllDialogs), so no registration hides in a
// static initialiser that a static library could drop.
//
// A dialog's entry, in its target's registration function:
//
//   registry.Add({&kMyDialogTemplate, MakeDialog<CMyDlg>, "My Settings"});
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

class CDialog;
class CSettingsImage;
class IProfile;
class IPrompt;
class QWidget;
struct DialogTemplate;

// What a factory builds its dialog over.
struct DialogContext {
    IProfile& profile;
    IPrompt& prompt;
    QWidget* parent;
    CSettingsImage& settings; // what the settings and phone book dialogs show and edit
};

using DialogFactory = std::unique_ptr<CDialog> (*)(const DialogContext& context);

struct RegisteredDialog {
    const DialogTemplate* dialogTemplate; // the dialog's number is its template's
    // Makes the dialog, not yet opened: Create() shows it modelessly, DoModal() runs it.
    DialogFactory make;
    const char* name; // how `--help` names it, e.g. "Phone Settings"

    int Id() const;
};

// The factory of a dialog class that is constructed as Dialog(profile, prompt, parent).
template <class Dialog> std::unique_ptr<CDialog> MakeDialog(const DialogContext& context) {
    return std::make_unique<Dialog>(context.profile, context.prompt, context.parent);
}

class CDialogRegistry {
public:
    // Two dialogs with one number are a mistake that every start of the program meets: it
    // ends the program with a message naming the number.
    void Add(const RegisteredDialog& dialog);
    // Null when no dialog has number id.
    const RegisteredDialog* Find(int id) const;
    // In number order.
    std::span<const RegisteredDialog> Dialogs() const { return m_dialogs; }
    // The numbers in order, runs of three or more as "first to last": "102, 103, 145 to 151".
    std::string NumberList() const;

private:
    std::vector<RegisteredDialog> m_dialogs;
};
