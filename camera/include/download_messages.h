// The messages the index and photo downloads show the user, word for word as the string table
// has them (the spaces before the "!" are part of the text).
#ifndef LUMETTA_DOWNLOAD_MESSAGES_H
#define LUMETTA_DOWNLOAD_MESSAGES_H

// Load Index: no camera answered on COM1 or COM2.
inline constexpr char kNoConnectionText[] = "No Connection !";
// Load Index: the port is not open after a ping that succeeded.
inline constexpr char kComPortErrorText[] = "Com Port Error !";
// Load Index failed: by the transfer error code.
inline constexpr char kMemoryNotEnoughText[] = "Memory isn't enough !";
inline constexpr char kNoImageText[] = "No Image !";
inline constexpr char kConnectionErrorText[] = "Connection Error !";
inline constexpr char kIndexErrorText[] = "Error  !";
// Load Images: a photo failed for another reason than Cancel.
inline constexpr char kCheckCameraText[] = "Check the Camera or Connection !";
// Load Images: the current record has no photo to show.
inline constexpr char kImageMissingText[] = "The image didn't exist  !";

#endif
