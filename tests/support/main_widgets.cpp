#include "foundation/police.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The program's own fonts, as the program loads them at its start.
    ChargerPolicesProgramme();
    return RUN_ALL_TESTS();
}
