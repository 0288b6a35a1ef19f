// Where the program keeps its settings: the QSettings store of the organisation "Local
// AppWizard-Generated Applications" and the application "Lumetta" (on Linux the file
// ~/.config/Local AppWizard-Generated Applications/Lumetta.conf). The window's recent-files
// list and the port devices are read from it, by the window and by lumetta-cli alike.
#ifndef LUMETTA_SETTINGS_IDENTITY_H
#define LUMETTA_SETTINGS_IDENTITY_H

inline constexpr char kSettingsOrganisation[] = "Local AppWizard-Generated Applications";
inline constexpr char kSettingsApplication[] = "Lumetta";

#endif
