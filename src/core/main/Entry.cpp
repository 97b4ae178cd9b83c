/*
 * Passes the command line to Mn_Main, whose result becomes the exit status.
 */
#include "src/core/main/Main.h"

int main(int argc, char** argv)
{
    return Mn_Main(argc, argv);
}
