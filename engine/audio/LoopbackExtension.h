// OpenAL Soft's loopback device (ALC_SOFT_loopback), which mixes only when the engine asks it
// to. Its names come from <AL/alext.h>. The browser's OpenAL (Emscripten's, over Web Audio)
// has neither the header nor the device, and alcIsExtensionPresent says so at run time; the
// names the engine asks for are declared here as the extension defines them, so that one
// audio device serves both.
#pragma once

#include <AL/alc.h>

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
#define ALC_HRTF_SOFT 0x1992
using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#endif
