/*
 * Holds the wording as compile-time constants; line breaks inside a text are part of what the user
 * sees, and RunInstallation joins some of them with a path at run time.
 */
#pragma once
// The installer's messages, shared by its window and its unattended mode.
namespace brx::setup {

inline constexpr const char* kInstallCaption = "Install Brixtol 7.0";
inline constexpr const char* kAskCreateCaption = "Directory does not exist";
inline constexpr const char* kAskCreate = "Do you want this directory to be created?";
inline constexpr const char* kEnterAnother = "Please enter another directory name.";
// Shown in two cases: CheckTarget finds the path Invalid, or CreateTarget fails, for example
// because the parent folder is missing.
inline constexpr const char* kInvalidDirectory = "Invalid directory name!\nPlease correct the directory name.";
// Followed by the folder, a line break and kEnterAnother.
inline constexpr const char* kOpenToOthers =
    "Other users could change or replace the programs in this directory, because they may write in";
// The file name is spelled out here and again in kPackageName, so the two must change together.
inline constexpr const char* kPackageMissing =
    "This installation program requires BrxInst.bxp\nto be in the same directory as the exe\n"
    "at installation time!\n\nInstallation is aborted.";
inline constexpr const char* kAbortCaption = "Installing Brixtol...";
inline constexpr const char* kAbortQuestion = "Do you really want to abort the installation?";
inline constexpr const char* kFinishedCaption = "Brixtol 7.0";
inline constexpr const char* kFinishedHeading = "Installation of Brixtol 7.0 is now complete.";

}  // namespace brx::setup
