/*
 * Starts the application through LancerApplication with the command-line arguments.
 */
#include "shell/application.h"

int main(int argc, char* argv[])
{
    return LancerApplication(argc, argv);
}
