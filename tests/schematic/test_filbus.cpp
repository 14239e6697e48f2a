#include "schematic/filbus.h"
#include <gtest/gtest.h>
TEST(FilBus, Vide) { TFilBus f(TPoint(0,0), TPoint(1,0), fil, 0); EXPECT_TRUE(f.IsHorizontal()); }
