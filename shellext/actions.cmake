# The file managers' action files in actions/, each as "file below actions/|kind|mode", for
# the installer's package, for `cmake --install` (setup/) and for the tests. The kind names
# where its file manager reads it; the mode is the one it is written with per user (Dolphin
# and Nautilus run only executable ones from a user's folders).
set(BRX_ACTIONS_DIR ${CMAKE_CURRENT_LIST_DIR}/actions)
set(BRX_MENU_ACTIONS
    "brixtol-files.desktop|DolphinMenu|0755"
    "brixtol-folder.desktop|DolphinMenu|0755"
    "brixtol-folder-recursive.desktop|DolphinMenu|0755"
    "nautilus/Brixtol...|NautilusScript|0755"
    "nautilus/Brixtol recursive...|NautilusScript|0755"
    "nautilus/Rename with preset...|NautilusScript|0755"
    "brixtol-files.nemo_action|NemoAction|0644"
    "brixtol-files-preset.nemo_action|NemoAction|0644"
    "brixtol-folder.nemo_action|NemoAction|0644"
    "brixtol-folder-recursive.nemo_action|NemoAction|0644"
    "thunar-uca.xml|ThunarActions|0644")
