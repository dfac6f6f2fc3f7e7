// The build-time edition: 0 developer, 1 public.
#pragma once

// Set once by main() from the executable's compile definition; tests may change it.
extern int EditionMode;

inline bool IsDeveloperEdition() { return EditionMode == 0; }
