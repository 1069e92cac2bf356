#pragma once

namespace ps {

class Preferences;
class AndroidBridge;
class Analytics;
class HttpClient;
class Renderer;
class AudioOut;
class System;
class ScreenCapture;

// The platform services a scene's behaviours may use. Any of them may be
// missing (a headless test without sound, say); users check before use.
struct Services {
  Preferences* prefs = nullptr;
  AndroidBridge* android = nullptr;
  Analytics* analytics = nullptr;
  HttpClient* http = nullptr;
  Renderer* renderer = nullptr;
  AudioOut* audio = nullptr;
  System* system = nullptr;  // links to the desktop, leaving the game
  ScreenCapture* capture = nullptr;  // pictures of the screen as PNG files
};

}  // namespace ps
