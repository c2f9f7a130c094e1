// Stand-in for the syntax check of the Mac backend: the oldest macOS the
// application runs on (the target's deployment version, which clang gives an
// Apple target), as Qt's headers read it.
#pragma once
#define __MAC_12_0 120000
#define __MAC_13_0 130000
#define __MAC_14_0 140000
#define __MAC_OS_X_VERSION_MIN_REQUIRED __ENVIRONMENT_MAC_OS_X_VERSION_MIN_REQUIRED__
#define __MAC_OS_X_VERSION_MAX_ALLOWED __MAC_14_0
