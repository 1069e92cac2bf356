#pragma once

namespace ps::store_links {

// The publisher's pages in the four app stores the game is built for, opened
// by the box-throw menu's More button. They are settings of the build (the
// CMake cache variables PINSLING_STORE_LINK_GOOGLE, _AMAZON, _SAMSUNG and
// _YANDEX; docs/boxmode.md), fixed texts with nothing added at run time.
extern const char* const kGoogle;
extern const char* const kAmazon;
extern const char* const kSamsung;
extern const char* const kYandex;

}  // namespace ps::store_links
