#pragma once
// The uninstaller's messages. What cannot be removed at once goes at the next login, so the
// messages name that moment; no restart is needed.
namespace brx::setup {

inline constexpr const char* kUninstallCaption = "Uninstall Brixtol";
inline constexpr const char* kProgressCaption = "Uninstalling Brixtol 7.0...";
inline constexpr const char* kProgressHeading = "Uninstalling components:";
inline constexpr const char* kConfirmUninstall = "Do you really wish to uninstall Brixtol from your system?";
inline constexpr const char* kUninstallAborted = "Brixtol uninstallation process was aborted.";
inline constexpr const char* kEraseDirectoryStart = "Do you wish Brixtol to erase the directory";
inline constexpr const char* kEraseDirectoryEnd =
    "and all it's subdirectories?\nThe uninstallation will be completed the next time you log in.";
inline constexpr const char* kNotCompleted =
    "Brixtol uninstallation process was not completed.\n"
    "There may still be files and directories belonging to\nBrixtol on your system";
// Followed by dirsweep's path and kNotCompleted.
inline constexpr const char* kNoDirsweep =
    "The program directory was not erased: Brixtol's removal program is missing, or it is no\n"
    "longer the one the installation put at";
inline constexpr const char* kFinishedCaption = "Finished";
inline constexpr const char* kFinishNow =
    "Brixtol uninstallation process will be complete the next time you log in.\n\n"
    "Do you want to finish it right now?";

}  // namespace brx::setup
