/*
 * Turns four link macros set by the build into constants; compilation stops here when the Google
 * one is undefined.
 */
#include "boxmode/store_links.h"

#ifndef PINSLING_STORE_LINK_GOOGLE
#error "the build sets the store links (CMakeLists.txt)"
#endif

namespace ps::store_links {

const char* const kGoogle = PINSLING_STORE_LINK_GOOGLE;
const char* const kAmazon = PINSLING_STORE_LINK_AMAZON;
const char* const kSamsung = PINSLING_STORE_LINK_SAMSUNG;
const char* const kYandex = PINSLING_STORE_LINK_YANDEX;

}  // namespace ps::store_links
