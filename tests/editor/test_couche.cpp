#include <gtest/gtest.h>

// The library links and its test executable runs.
TEST(Couche, Liee) { SUCCEED(); }
