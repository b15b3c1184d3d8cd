// Dialog templates as data: what a dialog resource holds (number, caption, size in dialog
// units, font, and per control its number, kind, text, style and rectangle). The templates
// themselves live in res/ (the Qt-free library vortool_templates); CDialog (Dialog.h) builds
// Qt widgets from them.
//
// A template is two files of res/: its resource header (MyDialogResource.h) names the
// dialog's number, declares the template and names the control numbers,
//
//   inline constexpr int IDD_MY_DIALOG = 160;
//   extern const DialogTemplate kMyDialogTemplate;
//   namespace my_dialog_ids {
//   inline constexpr int IDC_FIRST = 1100;
//   }
//
// and the template (MyDialogTemplate.cpp) uses those names, never bare numbers:
//
//   using namespace my_dialog_ids;
//   constexpr ControlTemplate kControls[] = {
//       {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CMyDlg", "OK"), 20, 40, 50, 14},
//       {IDC_FIRST, ControlKind::RadioButton, QT_TRANSLATE_NOOP("CMyDlg", "First"), 8, 8, 60,
//        10, WS_GROUP},
//       ...
//   };
//   const DialogTemplate kMyDialogTemplate = {
//       IDD_MY_DIALOG, "CMyDlg", QT_TRANSLATE_NOOP("CMyDlg", "My Dialog"), 200, 60,
//       "MS Sans Serif", 8, kControls};
//
// Every text is wrapped in QT_TRANSLATE_NOOP with the template's context, so that lupdate
// puts it into the catalogue (res/*.ts) and CDialog translates it with that context.
// Controls follow each other in tab order; later controls lie above earlier ones.
#pragma once

#include <span>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

enum class ControlKind {
    PushButton,
    DefPushButton, // the button that Enter presses
    CheckBox,
    RadioButton,
    GroupBox,
    Label,        // static text, left-aligned unless SS_RIGHT or SS_CENTER
    Edit,         // single line unless ES_MULTILINE
    DropDownList, // combo box without an edit field; the height is that of the open list
    DropDown,     // combo box with an edit field
    ListBox,
    ListView, // report view: columns, one selected row
    ProgressBar,
    Slider, // track bar
    IpAddress,
};

// Control styles. A radio group starts at a radio button marked WS_GROUP and takes the
// radio buttons that follow it directly; its value is the index of the checked one.
inline constexpr unsigned WS_GROUP = 1u << 0;
inline constexpr unsigned WS_DISABLED = 1u << 1;
inline constexpr unsigned WS_HIDDEN = 1u << 2;
inline constexpr unsigned WS_VSCROLL = 1u << 3;
inline constexpr unsigned WS_HSCROLL = 1u << 4;
inline constexpr unsigned ES_NUMBER = 1u << 5; // digits only
inline constexpr unsigned ES_PASSWORD = 1u << 6;
inline constexpr unsigned ES_READONLY = 1u << 7;
inline constexpr unsigned ES_MULTILINE = 1u << 8;
inline constexpr unsigned SS_RIGHT = 1u << 9; // labels and edits: right-aligned text
inline constexpr unsigned SS_CENTER = 1u << 10;
inline constexpr unsigned LBS_SORT = 1u << 11; // list boxes, combo boxes, list views
inline constexpr unsigned TBS_NOTICKS = 1u << 12;

// Dialog styles.
inline constexpr unsigned DS_MINIMIZEBOX = 1u << 0; // the title bar offers minimising

inline constexpr int IDC_STATIC = -1;

struct ControlTemplate {
    int id; // IDC_STATIC for labels and group boxes that nothing looks up
    ControlKind kind;
    const char* text; // untranslated; empty for none
    int x, y, cx, cy; // dialog units
    unsigned style = 0;
};

struct DialogTemplate {
    int id;              // resource number
    const char* context; // translation context of the texts: the dialog's class name
    const char* caption; // untranslated; empty for none
    int cx, cy;          // client area in dialog units
    const char* fontName;
    int pointSize;
    std::span<const ControlTemplate> controls;
    unsigned style = 0;
};
