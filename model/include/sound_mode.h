// The sound a bar button makes when the pointer moves onto it: none, the system's beep or the
// hover wave. SoundWave on every start; the Options dialog sets it; it is kept in no file.
#ifndef LUMETTA_SOUND_MODE_H
#define LUMETTA_SOUND_MODE_H

enum SoundMode : int { SoundMute = 0, SoundSpeaker = 1, SoundWave = 2 };

#endif
