/*
 * Entry point of the window program; it passes argc and argv to startQuarvel and returns its exit
 * code unchanged.
 */
#include "ui/startup/StartUp.h"

int main(int argc, char** argv)
{
    return quarvel::startQuarvel(argc, argv);
}
