// The test programs' precompiled header is made from this empty file.
