// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// The moventa executable: the game in its window.

#include "window/start_up.h"

int main(int argc, char *argv[])
{
    return moventa::RunMoventa(argc, argv);
}
