#pragma once

// How the generator converts a page: the section's protocol type and the dialog's choices.
struct HttpPageStyle {
    int protocolType = 0; // 0 H.323, 1 SIP, 2 MGCP, 3 Net2Phone, 4 IAX2, 5 WP, 6 EPN
    int webType = 0;
    int language = 0; // index of WebLanguages()
    bool hidePassword = false;
    bool replaceTitle = true;
};
