#pragma once

// The installer's resources, shared by Setup.rc and the code. The dialog's
// controls keep the ids the installer always had (SetupLayout::Id); the icon's
// picture is drawn in code (WindowIcon) and put into control 135.
#define CORVALA_SETUP_DIALOG 100
#define CORVALA_SETUP_QUESTION 1000
#define CORVALA_SETUP_MAKE_CURRENT 1001
#define CORVALA_SETUP_WHERE 1002
#define CORVALA_SETUP_ICON 135
