// The donor of a shared precompiled header: CMake needs one source to build it with.
