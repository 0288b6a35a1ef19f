// What the shell's files share: the data files the main window and the application object
// read, relative to a data folder (the working folder first, then the installed one).
#ifndef LUMETTA_SHELL_PRIVATE_H
#define LUMETTA_SHELL_PRIVATE_H

namespace datafile {

inline constexpr char kSplash[] = "Data/Splash.png";
inline constexpr char kBusyClip[] = "Data/Avi/WrenFly.avi";
// The animated pointers of the left bar and of the three top bars.
inline constexpr char kLeftPointer[] = "Data/Cursor/LWren.ani";
inline constexpr char kTopPointer[] = "Data/Cursor/RWren.ani";
inline constexpr char kHoverSound[] = "Data/WAV/B_wop.wav";
// The application icon in several sizes: Data/Icon/lumetta_<size>.png.
inline constexpr char kIconFormat[] = "Data/Icon/lumetta_%1.png";
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128};

} // namespace datafile

#endif
