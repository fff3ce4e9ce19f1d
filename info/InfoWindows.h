#pragma once

// How the start window's menu opens the information windows. Each one is loaded afresh and shown
// modal; the call returns when the window has been closed.

namespace info {

/// "MBTI란?": the help dialog frmAbout.
void showHelpDialog();

/// "개발자": the developer dialog frmAbout1.
void showDeveloperDialog();

/// "버전업단계": the version history window Ver_Up.
void showVersionHistory();

/// The developer dialog's picture button: the picture window Form7.
void showPictureWindow();

/// The "시스템 정보(&S)..." buttons: starts the system-information tool or says it cannot.
void startSystemInformation();

} // namespace info
