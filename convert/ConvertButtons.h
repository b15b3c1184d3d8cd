// The buttons of the Convert Files dialog, each one function over the profile, the prompt
// and the dialog's session, so that the dialog only wires its buttons to them and
// vortool-cli runs the same functions. Every function returns true when its command did
// its whole work; false after a cancelled choice or a failure that was shown.
#pragma once

#include "convert/ConvertSession.h"

#include <span>
#include <string_view>

class IProfile;
class IPrompt;

// The converters with a source and a destination choice, each remembered under its section
// ("ADSP2DATA", "ADSP2BIN", "BIN2ADSP", "Binary2H", "HEX2DATA", "WAVE2PCM").
bool RunAdspDataToHeader(IProfile& profile, IPrompt& prompt);
bool RunAdspDataToBinary(IProfile& profile, IPrompt& prompt);
bool RunBinaryToAdsp(IProfile& profile, IPrompt& prompt);
bool RunBinaryToHeader(IProfile& profile, IPrompt& prompt);
bool RunHexToHeader(IProfile& profile, IPrompt& prompt);
bool RunWaveToPcm(IProfile& profile, IPrompt& prompt);

// "Hex to bin ...": the destination, then hex files until a choice is cancelled ("HEX2BIN").
bool RunHexToBinary(IProfile& profile, IPrompt& prompt);
// "DigitMap file to .h converter ...": the source is read before the destination is asked
// for ("ConvertMap").
bool RunDigitMapToHeader(IProfile& profile, IPrompt& prompt);

// "Batch IVR ..." in the session's build folder; the session's audio options stay those of
// the batch.
bool RunBatchIvr(ConvertSession& session, IPrompt& prompt);
// One of the four build buttons: the images of the layout with this tag, named after the tag,
// from the page folder into the build folder.
bool RunBuildImages(const ConvertSession& session, std::string_view layoutTag, IPrompt& prompt);
// "Modify": the session's new logo into the image chosen with "Browse:".
bool RunModifyLogo(const ConvertSession& session, IPrompt& prompt);

// The dialog's buttons by control number. "Build Dir:" (1261) chooses a folder with the
// dialog's folder chooser and then calls SetBuildFolder; "Quit" (2) closes the dialog.
struct ConvertButton {
    int id;
    bool (*run)(ConvertSession& session, IProfile& profile, IPrompt& prompt);
};
std::span<const ConvertButton> ConvertDialogButtons();
const ConvertButton* FindConvertButton(int id);
