// The moventa executable: the game in its window.

#include "window/main_window.h"

int main(int argc, char *argv[])
{
    return RunMoventa(argc, argv);
}
